// The Input, Output and Video Out pages against the real simulator: a change made on the
// device side shows on the control, and an operator change reaches the device.

#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "LabelLists.h"
#include "SmartItems.h"
#include "common/SettingsFile.h"
#include "common/SimProcess.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QtTest>

class TstPagesEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceChangeShowsAndOperatorChangeArrives_data();
    void deviceChangeShowsAndOperatorChangeArrives();

private:
    QWidget *control(const QString &page, const QString &path);
    int get(const QString &element);

    QTemporaryDir fDir;
    SimProcess fSim;
    std::unique_ptr<TForm_Main> fWindow;
};

void TstPagesEndToEnd::initTestCase()
{
    SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrOk; });
    QVERIFY(fSim.start({"--port", "0"}));
    const QString ini = fDir.filePath("Ostrel300.ini");
    QVERIFY(WriteTcpSettings(ini, fSim.port()));
    fWindow = std::make_unique<TForm_Main>();
    fWindow->Start(ini);
    QTRY_VERIFY_WITH_TIMEOUT(fWindow->OrviaVariables1().READ_INFO_STATUS_Connection()
                                 == TOrviaVariables::_RemoteControlSoftware_LoadFinish,
                             20000);
}

void TstPagesEndToEnd::cleanupTestCase()
{
    fWindow.reset();
    SetMessageResponder(nullptr);
}

QWidget *TstPagesEndToEnd::control(const QString &page, const QString &path)
{
    QWidget *w = fWindow->findChild<QWidget *>(page);
    for (const QString &name : path.split(QLatin1Char('/')))
        w = w ? w->findChild<QWidget *>(name) : nullptr;
    return w;
}

int TstPagesEndToEnd::get(const QString &element)
{
    const CliResult r = runCli({"--tcp", fSim.tcp(), "get", element});
    const qsizetype eq = r.out.indexOf('=');
    return r.code == 0 && eq > 0 ? r.out.mid(eq + 1).trimmed().toInt() : -1;
}

void TstPagesEndToEnd::deviceChangeShowsAndOperatorChangeArrives_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("list");     // empty: a toggle
    QTest::addColumn<int>("deviceValue");  // set on the device side
    QTest::addColumn<int>("operatorValue"); // chosen by the operator
    QTest::newRow("input type") << "Page_Input" << "FrameInput0/SmartItems_IN_TYPE" << "IN_TYPE[0]" << "Tab_IN_TYPE" << 3 << 7;
    QTest::newRow("input use") << "Page_Input" << "FrameInput1/CheckBox_IN_USED" << "IN_USED[1]" << "" << 0 << 1;
    QTest::newRow("output format") << "Page_Output" << "SmartItems_OFORMAT_Out1" << "OFORMAT[0]" << "Tab_OFORMAT" << 11 << 10;
    QTest::newRow("output black") << "Page_Output" << "SpeedButton_OBLACK_Out1" << "OBLACK[0]" << "" << 1 << 0;
    QTest::newRow("input sync load") << "Page_Input" << "FrameInput2/SmartItems_IN_SYNC_LOAD" << "IN_SYNC_LOAD[2]" << "Tab_IN_SYNC_LOAD" << 1 << 0;
    QTest::newRow("input audio") << "Page_Input" << "FrameInput3/SmartItems_AUDIO_INPUT_MAP" << "AUDIO_INPUT_MAP[3]" << "Tab_AudioSource" << 5 << 2;
    QTest::newRow("input hdcp") << "Page_Input" << "FrameInput8/CheckBox_IN_HDCP" << "IN_HDCP_ENABLE[8]" << "" << 0 << 1;
    QTest::newRow("output 2 dvi type") << "Page_Output" << "SmartItems_OSIGTYPEDIGITAL_Out2" << "OSIGTYPEDIGITAL[1]" << "Tab_OSIGTYPEDIGITAL" << 2 << 1;
    QTest::newRow("output hdcp detection") << "Page_Output" << "SmartItems_OSETDETECTHDCP_Out1" << "OSETDETECTHDCP[0]" << "Tab_OSETDETECTHDCP" << 0 << 1;
    QTest::newRow("output 2 background") << "Page_Output" << "SmartItems_OBACKCOLORPREDEF_Out2" << "OBACKCOLORPREDEF[1]" << "Tab_OBACKCOLORPREDEF" << 11 << 3;
    QTest::newRow("video out pattern") << "Page_VideoOut" << "SmartItems_OPATTERN_Out" << "OPATTERN[2]" << "Tab_OPATTERN" << 2 << 1;
    QTest::newRow("video out overscan") << "Page_VideoOut" << "SmartItems_OIMAGE_OVERSCAN" << "OIMAGE_OVERSCAN[2]" << "Tab_OIMAGE_OVERSCAN" << 1 << 0;
    QTest::newRow("video out black") << "Page_VideoOut" << "SpeedButton_OBLACK_Out" << "OBLACK[2]" << "" << 1 << 0;
}

void TstPagesEndToEnd::deviceChangeShowsAndOperatorChangeArrives()
{
    QFETCH(QString, page);
    QFETCH(QString, path);
    QFETCH(QString, element);
    QFETCH(QString, list);
    QFETCH(int, deviceValue);
    QFETCH(int, operatorValue);
    QWidget *w = control(page, path);
    QVERIFY2(w, qPrintable(page + QLatin1Char('/') + path));

    const CliResult set = runCli({"--tcp", fSim.tcp(), "set", element, QString::number(deviceValue)});
    QVERIFY2(set.code == 0, set.err.constData());
    if (list.isEmpty()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        QVERIFY(button);
        QTRY_COMPARE(button->isChecked(), deviceValue != 0);
        button->click();
    } else {
        auto *items = qobject_cast<TSmartItems *>(w);
        QVERIFY(items);
        const Labels::TLabelList *labels = Labels::FindLabelList(list);
        QVERIFY(labels);
        QTRY_COMPARE(items->ItemIndex(), Labels::ItemOfValue(*labels, deviceValue));
        items->CallEventItemIndex(Labels::ItemOfValue(*labels, operatorValue));
    }
    QTRY_COMPARE(get(element), operatorValue);
}

QTEST_MAIN(TstPagesEndToEnd)
#include "tst_pages_e2e.moc"
