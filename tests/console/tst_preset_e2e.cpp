// The preview window dragging a layer on a simulator that answers 50 ms late: the link
// never carries two unanswered values for one element, the device ends where the mouse
// ended, and a change made on the device moves the rectangle and its field.

#include "CadreLayer_Orvia.h"
#include "EditUpDown.h"
#include "Form_Main.h"
#include "Form_Preset.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TstPresetEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void dragWaitsForEachEchoAndEndsOnTheMouse();
};

void TstPresetEndToEnd::dragWaitsForEachEchoAndEndsOnTheMouse()
{
    SimProcess sim;
    QVERIFY(sim.start({"--port", "0", "--delay", "50", "--trace"}));
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Ostrel300.ini"));
    QVERIFY(WriteTcpSettings(ini, sim.port()));
    TForm_Main w;
    w.Start(ini);
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(w.Session().deviceLoaded(), 60000);
    w.ClosePage();
    TForm_Preset &preview = *w.Form_Preset_Next();
    preview.SetDIMLayer(3);
    tCadreLayer_Orvia &canvas = *preview.CadreLayer1;
    QTRY_COMPARE(canvas.PE_POS_H(3), 33024);
    sim.process.readAllStandardOutput(); // the load's traffic

    // PiP1 dragged right and down, a step every 5 ms.
    QSignalSpy movedH(&canvas, &tCadreLayer_Orvia::ONNotifyPE_POS_HEvent);
    const CadreRect r = canvas.Geometry().CalculHeightWidhtPixelDePourcentage(3).TabDesignLayer;
    QPoint p((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mouseMove(&canvas, p);
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, p);
    for (int step = 0; step < 40; ++step) {
        p += QPoint(2, 1);
        QTest::mouseMove(&canvas, p);
        QTest::qWait(5);
    }
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, p);
    QVERIFY(movedH.count() > 10);
    const int lastH = movedH.last().at(0).toInt();
    QTRY_VERIFY_WITH_TIMEOUT(!preview.buffers().waiting()
                                 && preview.buffers().unanswered(Var::PE_POS_H, 1, 3) == 0
                                 && preview.buffers().unanswered(Var::PE_POS_V, 1, 3) == 0,
                             10000);

    // What the device acted on, and when: one value per element in each 50 ms.
    const QStringList trace = QString::fromLatin1(sim.process.readAllStandardOutput()).split('\n');
    static const QRegularExpression rx(QStringLiteral("^rx \\S+ 1,3,(\\d+)(pH|pV) (\\d+)$"));
    QMap<QString, QList<int>> times;
    int lastSentH = -1;
    for (const QString &line : trace) {
        const auto m = rx.match(line.trimmed());
        if (!m.hasMatch())
            continue;
        times[m.captured(2)] << m.captured(3).toInt();
        if (m.captured(2) == "pH")
            lastSentH = m.captured(1).toInt();
    }
    QVERIFY(times.value("pH").size() > 1);
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        for (int k = 1; k < it.value().size(); ++k)
            QVERIFY2(it.value()[k] - it.value()[k - 1] >= 49,
                     qPrintable(QStringLiteral("%1 acted on at %2 and %3 ms").arg(it.key()).arg(it.value()[k - 1]).arg(it.value()[k])));
    QCOMPARE(lastSentH, lastH);
    const CliResult get = runCli({"--tcp", sim.tcp(), "get", "PE_POS_H[1][3]"});
    QCOMPARE(get.code, 0);
    QCOMPARE(get.out.trimmed(), QByteArray("PE_POS_H[1][3]=") + QByteArray::number(lastH));

    // The device moves the layer: the rectangle and the field follow.
    QCOMPARE(runCli({"--tcp", sim.tcp(), "set", "PE_POS_H[1][3]", "33500"}).code, 0);
    QTRY_COMPARE(canvas.PE_POS_H(3), 33500);
    QTRY_COMPARE(preview.findChild<TEditUpDown *>("EditUpDown_PE_POS_H")->Position(), 33500 - 32768);
    QCOMPARE(preview.findChild<QScrollBar *>("ScrollBar_PE_POS_H")->value(), 33500);
}

QTEST_MAIN(TstPresetEndToEnd)
#include "tst_preset_e2e.moc"
