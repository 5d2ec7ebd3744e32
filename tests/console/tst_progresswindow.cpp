#include "OrviaProgressWindow.h"
#include "OrviaVariables.h"

#include <QTest>

class TstProgressWindow : public QObject
{
    Q_OBJECT
private slots:
    void followsTheSequence();
};

static QColor at(QWidget &w, int x, int y)
{
    return w.grab().toImage().pixelColor(x, y);
}

void TstProgressWindow::followsTheSequence()
{
    TOrviaVariables state;
    TOrviaProgressWindow window(state);
    QVERIFY(!window.isVisible());
    const QColor hot = window.palette().color(QPalette::Highlight);
    const QColor back = window.palette().color(QPalette::Window);

    state.SET_VarNumber_Of_TComDriverxx(Var::DEV);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Device not connected"));
    state.SET_VarNumber_Of_TComDriverxx(Var::DIESE);
    QCOMPARE(window.windowTitle(), QStringLiteral("Connecting..."));
    for (int i = 0; i < 50; ++i)
        state.SET_VarNumber_Of_TComDriverxx(Var::TAKE);
    // 50 of 100: the first half of the first bar is filled (the bars start at x = 64).
    QCOMPARE(at(window, 64 + 60, 20), hot);
    QCOMPARE(at(window, 64 + 200, 20), back);
    for (int i = 0; i < 60; ++i)
        state.SET_VarNumber_Of_TComDriverxx(Var::TAKE);
    // Past 100 the colours are swapped.
    QCOMPARE(at(window, 64 + 10, 20), back);
    QCOMPARE(at(window, 64 + 200, 20), hot);

    state.SetCaption_LabelVersion(QStringLiteral("Version: 4.00.00.04"));
    QCOMPARE(window.VersionText(), QStringLiteral("Version: 4.00.00.04"));

    for (int i = 0; i < 200; ++i)
        state.SET_VarNumber_Of_TComDriverxx(Var::TAKE); // long enough for a replay of several ticks
    state.SET_VarNumber_Of_TComDriverxx(Var::DIESE);
    state.SET_VarNumber_Of_TComDriverxx(Var::DIESE);
    QCOMPARE(window.windowTitle(), QStringLiteral("Device connected... Loading..."));
    // A tick's budget is worth 128 events here, so the first tick leaves the bar part-way.
    qint64 ns = 0;
    state.SetReplayClock([&] { return ns; });
    connect(&state, &TOrviaVariables::OnVarChange, &state, [&](int) { ns += TOrviaVariables::ReplayBudgetNs / 128; });
    state.ReplayTick();
    QCOMPARE(at(window, 64 + 10, 40), QColor(Qt::blue)); // the replay's bar has started
    while (state.ReplayTimer().isActive())
        state.ReplayTick();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TstProgressWindow)
#include "tst_progresswindow.moc"
