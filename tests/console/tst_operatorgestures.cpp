// What the operator's actions make of the session's one way out: each action is exactly one
// gesture, and it holds exactly the values that went to the device, in their order.

#include "CanvasController.h"
#include "CustomMessageDialog.h"
#include "EditUpDown.h"
#include "Form_Main.h"
#include "Form_SavePreset.h"
#include "LiveArea.h"
#include "Merak_Softedge.h"
#include "Page_SoftEdge.h"
#include "common/SettingsFile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// The main window on a link that is never opened, a soft-edge page and a canvas controller
// on its session; the wire and the gestures go into one log.
struct Fixture
{
    QTemporaryDir dir;
    TForm_Main w;
    DeviceSession &session = w.Session();
    TComDriverOrvia &driver = w.Driver();
    QWidget host;
    std::unique_ptr<TPage_SoftEdge> softEdge;
    std::unique_ptr<CanvasController> canvas;
    qint64 clock = 1000;
    QStringList log;
    QStringList waiting; // canvas elements sent and not yet answered, "var,slot,layer,value"

    Fixture()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const int unused = probe.serverPort();
        probe.close();
        const QString ini = dir.filePath(QStringLiteral("Ostrel300.ini"));
        WriteTcpSettings(ini, unused);
        w.Start(ini);
        driver.SetConType(ctRS232);
        softEdge = std::make_unique<TPage_SoftEdge>(session, &host);
        softEdge->DeviceCode = [] { return 94; };
        softEdge->GestionModeSoftedgeGroups(3);
        canvas = std::make_unique<CanvasController>(
            session, CanvasController::Edited{[] { return 1; }, [] { return 3; }, [] { return 0; }});
        canvas->buffers().setClock([this] { return clock; });
        canvas->listen();
        // Output 1 at 1024 x 768, PiP1 of the next preset at 512 x 384 in the middle.
        report(Var::DEV, {}, 74);
        report(Var::OUTIL_H, {0}, 1024);
        report(Var::OUTIL_V, {0}, 768);
        report(Var::PE_INPUTNUM, {1, 3}, 2);
        report(Var::PE_SIZE_H, {1, 3}, 512);
        report(Var::PE_SIZE_V, {1, 3}, 384);
        report(Var::PE_POS_H, {1, 3}, 32768 + 256);
        report(Var::PE_POS_V, {1, 3}, 32768 + 192);
        canvas->refreshLimits();

        QObject::connect(&driver, &TClassComDriverIndexed::OnSentString, &host,
                         [this](quint16 var, const QString &text) {
                             log << "wire " + text.trimmed();
                             if (var == Var::PE_POS_H || var == Var::PE_POS_V)
                                 waiting << QString::number(var) + "," + text.left(text.size() - 2).trimmed();
                         });
        OperatorChanges &c = session.changes();
        QObject::connect(&c, &OperatorChanges::gestureBegun, &host, [this](const QString &l) { log << "begun " + l; });
        QObject::connect(&c, &OperatorChanges::valueSent, &host,
                         [this](int var, const TVarArrayGetIndex &indexes, quint16 value, quint16) {
                             log << QStringLiteral("sent %1=%2").arg(ElementName(driver.GetVarData(var), indexes)).arg(value);
                         });
        QObject::connect(&c, &OperatorChanges::gestureEnded, &host,
                         [this](const QString &l, int values) { log << QStringLiteral("ended %1 %2").arg(l).arg(values); });
    }
    void report(int var, const TVarArrayGetIndex &indexes, int value)
    {
        driver.UpdateVariable(true, var, quint16(value), indexes, {});
    }
    // The device answers the canvas values on their way, then the pacing ticks.
    void echoAndTick()
    {
        for (const QString &s : std::exchange(waiting, {})) {
            const QStringList f = s.split(',');
            report(f[0].toInt(), {f[1].toInt(), f[2].toInt()}, f[3].toInt());
        }
        clock += CanvasBuffers::TickInterval;
        canvas->OnTimeBufferEvent();
    }
};

using Action = std::function<void(Fixture &)>;

// The log of an action: one gesture, its wire messages each followed by its record.
struct Summary
{
    QStringList begun, ended;
    int wire = 0, sent = 0;
    bool interleaved = true; // every value recorded right after its message went out
};

Summary summarise(const QStringList &log)
{
    Summary s;
    for (int i = 0; i < log.size(); ++i) {
        const QString &l = log[i];
        if (l.startsWith("begun "))
            s.begun << l.mid(6);
        else if (l.startsWith("ended "))
            s.ended << l.mid(6);
        else if (l.startsWith("wire ")) {
            ++s.wire;
            if (i + 1 >= log.size() || !log[i + 1].startsWith("sent "))
                s.interleaved = false;
        } else if (l.startsWith("sent "))
            ++s.sent;
    }
    return s;
}

} // namespace

class TstOperatorGestures : public QObject
{
    Q_OBJECT
private slots:
    void oneActionOneGesture_data();
    void oneActionOneGesture();
};

void TstOperatorGestures::oneActionOneGesture_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("values");

    // Three moves; the pacing sends the first at once and the rest after its echo, past the
    // release: all of it is the one drag.
    QTest::newRow("canvas drag") << Action([](Fixture &f) {
        for (int x : {32768 + 300, 32768 + 340, 32768 + 380})
            f.canvas->move(Var::PE_POS_H, x, 3);
        f.canvas->release();
        QVERIFY(f.session.changes().inGesture());
        for (int i = 0; i < 8; ++i)
            f.echoAndTick();
    }) << "Move layer" << -1;
    QTest::newRow("typed soft-edge point") << Action([](Fixture &f) {
        QLineEdit *edit = f.host.findChild<TEditUpDown *>("EditUpDown_1_X_IDX_SOFTEDGE")->edit();
        edit->selectAll();
        QTest::keyClicks(edit, "-50");
        QTest::keyClick(edit, Qt::Key_Return);
    }) << "Blending curve" << 1;
    QTest::newRow("soft-edge curve drag") << Action([](Fixture &f) {
        f.report(Var::SOFTEDGE_POINT, {0, 0, 0}, 32794);
        f.report(Var::SOFTEDGE_POINT, {0, 0, 1}, 32897);
        f.softEdge->RefreshAll();
        f.log.clear();
        TMerak_Softedge *curve = f.softEdge->Merak_Softedge1;
        QTest::mousePress(curve, Qt::LeftButton, {}, curve->PointPixel(1));
        for (QPoint p : {QPoint(20, 20), QPoint(10, 10), QPoint(0, 0)}) {
            QMouseEvent move(QEvent::MouseMove, p, curve->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(curve, &move);
        }
        QTest::mouseRelease(curve, Qt::LeftButton, {}, QPoint(0, 0));
    }) << "Blending curve" << 2;
    // The live controls wait for a connected device, which this link never has: their
    // handlers stand for the clicks (the clicks reach them in the live column's tests).
    QTest::newRow("Take") << Action([](Fixture &f) { f.w.Live().SpeedButton_TakeClick(); }) << "Take" << 1;
    QTest::newRow("preset memory load") << Action([](Fixture &f) {
        TForm_SavePreset *d = f.w.Live().Form_SavePreset;
        d->setMem(5);
        // The memory is empty: its question answered Yes.
        SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrYes; });
        d->BitBtn_COPY_TO_Preview->click();
        SetMessageResponder(nullptr);
    }) << "Load to preview" << 3;
    QTest::newRow("live Clear") << Action([](Fixture &f) {
        SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrYes; });
        f.w.Live().BitBtn_ClearClick();
        SetMessageResponder(nullptr);
    }) << "Clear" << 8;
}

void TstOperatorGestures::oneActionOneGesture()
{
    QFETCH(Action, action);
    QFETCH(QString, label);
    QFETCH(int, values);
    Fixture f;
    f.log.clear();
    action(f);
    if (QTest::currentTestFailed())
        return;
    const Summary s = summarise(f.log);
    QCOMPARE(s.begun, QStringList{label});
    QVERIFY2(s.wire > 0, qPrintable(f.log.join('\n')));
    if (values >= 0)
        QCOMPARE(s.wire, values);
    QCOMPARE(s.sent, s.wire);
    QVERIFY2(s.interleaved, qPrintable(f.log.join('\n')));
    QCOMPARE(s.ended, QStringList{QStringLiteral("%1 %2").arg(label).arg(s.wire)});
    QCOMPARE(f.log.first(), "begun " + label);
    QVERIFY(!f.session.changes().inGesture());
}

QTEST_MAIN(TstOperatorGestures)
#include "tst_operatorgestures.moc"
