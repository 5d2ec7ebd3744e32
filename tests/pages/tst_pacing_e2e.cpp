// A page slider dragged against ostrel-sim over a late link: the console keeps one value of
// the element on its way, and the device ends where the operator let go. A number typed in
// an audio field reaches the device as the step whose text reads it.

#include "Page_Audio.h"
#include "Page_AudioLogic.h"
#include "Page_Image.h"
#include "Page_SoftEdge.h"

#include "DeviceSession.h"
#include "EditUpDown.h"
#include "Dictionary.h"
#include "common/SimProcess.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include <memory>

class TstPacingEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void dragKeepsOneValueOnItsWay_data();
    void dragKeepsOneValueOnItsWay();
    void typedMasterReadsItsText_data();
    void typedMasterReadsItsText();

private:
    // The trace lines read so far: "rx <client> <message> <ms>", the message kept.
    QStringList received();

    SimProcess fSim;
    std::unique_ptr<DeviceSession> fSession;
    QWidget fHost;
    std::unique_ptr<TPage_Image> fImage;
    std::unique_ptr<TPage_SoftEdge> fSoftEdge;
    std::unique_ptr<TPage_Audio> fAudio;
    QStringList fTrace;
};

void TstPacingEndToEnd::initTestCase()
{
    // Every message answered 300 ms late: a drag outruns the link many times over.
    QVERIFY(fSim.start({"--port", "0", "--delay", "300", "--trace"}));
    fSession = std::make_unique<DeviceSession>();
    fImage = std::make_unique<TPage_Image>(*fSession);
    fSoftEdge = std::make_unique<TPage_SoftEdge>(*fSession, &fHost);
    fAudio = std::make_unique<TPage_Audio>(*fSession);
    fSession->applyConnectionSettings({ctTCP, QString(), 10000, quint16(fSim.port()), "127.0.0.1"});
    QTRY_VERIFY_WITH_TIMEOUT(fSession->deviceLoaded(), 30000);
}

void TstPacingEndToEnd::cleanupTestCase()
{
    fAudio.reset();
    fSoftEdge.reset();
    fImage.reset();
    fSession.reset();
    fSim.stop();
}

QStringList TstPacingEndToEnd::received()
{
    while (fSim.process.canReadLine()) {
        const QStringList f = QString::fromLatin1(fSim.process.readLine()).trimmed().split(QLatin1Char(' '));
        if (f.size() == 4 && f[0] == QLatin1String("rx"))
            fTrace.append(f[2]);
    }
    return fTrace;
}

void TstPacingEndToEnd::dragKeepsOneValueOnItsWay_data()
{
    QTest::addColumn<bool>("image"); // else the soft-edge settings
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("variable");
    QTest::newRow("image brightness") << true << "ScrollBar_SET_BRIGHTNESS" << int(Var::SET_BRIGHTNESS);
    QTest::newRow("soft-edge covering") << false << "ScrollBar_SOFTEDGE_COVERING_SIZE"
                                        << int(Var::SOFTEDGE_COVERING_SIZE);
}

void TstPacingEndToEnd::dragKeepsOneValueOnItsWay()
{
    QFETCH(bool, image);
    QFETCH(QString, bar);
    QFETCH(int, variable);
    QWidget *page = image ? static_cast<QWidget *>(fImage.get()) : &fHost;
    auto *scroll = page->findChild<QScrollBar *>(bar);
    QVERIFY(scroll);
    TComDriverOrvia &driver = fSession->driver();

    // What the console sends of the variable, and the device's echoes of it: a send while
    // the previous one is unanswered means two values were on their way at once.
    QStringList sent;
    int echoes = 0;
    int doubles = 0;
    TVarArrayGetIndex element;
    const QMetaObject::Connection onSent =
        connect(&driver, &TClassComDriverIndexed::OnSentString, this, [&](quint16 var, const QString &text) {
            if (var != variable)
                return;
            if (sent.size() > echoes)
                ++doubles;
            sent << text.trimmed();
        });
    // Counted before the report reaches the page, which sends the next value from inside it.
    const QMetaObject::Connection onEcho = connect(
        &driver, &TClassComDriverIndexed::OnBeforeVarChange, this,
        [&](int var, const QString &, const QString &, int, const TVarArrayGetIndex &indexes, quint16, bool, bool,
            bool) {
            if (var != variable || sent.isEmpty())
                return;
            element = indexes;
            ++echoes;
        });

    // Dragged in small steps, far faster than the device answers.
    const int start = scroll->value();
    const int step = std::max(1, (scroll->maximum() - scroll->minimum()) / 100);
    const int direction = start + 40 * step <= scroll->maximum() ? 1 : -1;
    scroll->setSliderDown(true);
    for (int i = 1; i <= 40; ++i) {
        scroll->setValue(start + direction * i * step);
        QTest::qWait(15);
    }
    const int released = scroll->value();
    scroll->setSliderDown(false);

    QTRY_VERIFY_WITH_TIMEOUT(!sent.isEmpty() && echoes == int(sent.size()), 5000);
    // A moment more: nothing is left to go out after the last echo.
    QTest::qWait(100);
    disconnect(onSent);
    disconnect(onEcho);
    QVERIFY2(doubles == 0, qPrintable(sent.join(QLatin1Char(' '))));
    QCOMPARE(echoes, int(sent.size()));
    // Far fewer values than positions went out, and the last was the release position.
    QVERIFY2(sent.size() < 40, qPrintable(sent.join(QLatin1Char(' '))));
    QCOMPARE(int(driver.GetVarData(variable).GetValue(element)), released);
    QCOMPARE(scroll->value(), released);

    // The device received exactly what the console sent, in order, ending on the release.
    QStringList atDevice;
    QTRY_VERIFY_WITH_TIMEOUT((atDevice = received().filter(QRegularExpression(
                                  QStringLiteral("^(%1)$").arg(sent.join(QLatin1Char('|'))))))
                                     .size()
                                 >= sent.size(),
                             3000);
    QCOMPARE(atDevice.mid(atDevice.size() - sent.size()), sent);
    fTrace.clear();
}

void TstPacingEndToEnd::typedMasterReadsItsText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // First away from 0 dB, so that the second row has something to bring back.
    QTest::newRow("-10") << "-10" << "-10dB";
    QTest::newRow("0") << "0" << "0dB";
}

void TstPacingEndToEnd::typedMasterReadsItsText()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto *field = fAudio->findChild<TEditUpDown *>(QStringLiteral("EditUpDown_Audio_Master_Volume_Main"));
    QVERIFY(field);
    QStringList sent;
    const QMetaObject::Connection onSent = connect(&fSession->driver(), &TClassComDriverIndexed::OnSentString, this,
                                                   [&](quint16 var, const QString &text) {
                                                       if (var == Var::AUDIO_MASTER_VOLUME)
                                                           sent << text.trimmed();
                                                   });
    field->edit()->selectAll();
    QTest::keyClicks(field->edit(), typed);
    QTest::keyClick(field->edit(), Qt::Key_Return);
    disconnect(onSent);
    QCOMPARE(sent.size(), 1);
    // The device got the step whose text is what was typed, and says so.
    QTRY_VERIFY_WITH_TIMEOUT(received().contains(sent[0]), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(field->StrValue(), shown, 3000);
    const int step = sent[0].section(QLatin1Char(','), 1).chopped(2).toInt();
    QCOMPARE(AudioLogic::MasterVolumeText(step), shown);
    QCOMPARE(fSession->driver().GetVarDim1(0, Var::AUDIO_MASTER_VOLUME), step);
    fTrace.clear();
}

QTEST_MAIN(TstPacingEndToEnd)
#include "tst_pacing_e2e.moc"
