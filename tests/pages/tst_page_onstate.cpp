// The buttons whose "on" changes what goes on air must show it at a glance: their down
// state is painted in the alert colour, not in the style's faint grey, whichever way the
// checked state was set (a report sets it in code under a signal blocker).

#include "Form_Main.h"
#include "GestionSlide.h"
#include "OnStateLook.h"
#include "common/OfflineConsole.h"

#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

namespace {

// Reddish beyond doubt: the alert colour through whatever shading the style adds.
bool alertLike(QColor c)
{
    return c.red() > 120 && c.red() > c.green() + 60 && c.red() > c.blue() + 60;
}

// The button's face just inside its frame, left of its centred text.
QColor face(QToolButton *b)
{
    const QImage image = b->grab().toImage();
    return image.pixelColor(4, image.height() / 2);
}

} // namespace

class TstPageOnState : public QObject
{
    Q_OBJECT
private slots:
    void downStateStandsOut_data();
    void downStateStandsOut();
};

void TstPageOnState::downStateStandsOut_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");

    QTest::newRow("Black") << int(TForm_Main::pgOutput) << QStringLiteral("^SpeedButton_OBLACK");
    QTest::newRow("Black, video out") << int(TForm_Main::pgVideoOut) << QStringLiteral("^SpeedButton_OBLACK_Out$");
    QTest::newRow("Mute") << int(TForm_Main::pgAudio) << QStringLiteral("^SpeedButton_Audio_mute_");
    QTest::newRow("Freeze") << int(TForm_Main::pgLogoFrame)
                            << QStringLiteral("^SpeedButton_Freeze_LAYERLIVE_Background");
    QTest::newRow("Invert") << int(TForm_Main::pgKeying) << QStringLiteral("^Button_P_KEYING_INV");
}

void TstPageOnState::downStateStandsOut()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    OfflineConsole c;
    QVERIFY(c.connectFedDevice());
    c.w.show();
    c.w.OpenPage(page);
    if (auto *slide = c.w.findChild<TGestionSlide *>(QStringLiteral("GestionSlide_Main")))
        slide->CompleteSlide();
    QCoreApplication::processEvents();

    const QList<QToolButton *> found = c.w.findChildren<QToolButton *>(QRegularExpression(name));
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    QToolButton *b = found.first();
    QVERIFY(OnStateLook::isMarked(b));
    b->resize(b->sizeHint());
    const QSize size = b->sizeHint();

    {
        const QSignalBlocker block(b);
        b->setChecked(false);
    }
    const QColor off = face(b);
    {
        const QSignalBlocker block(b);
        b->setChecked(true);
    }
    const QColor on = face(b);
    QVERIFY2(alertLike(on), qPrintable(on.name()));
    QVERIFY2(!alertLike(off), qPrintable(off.name()));
    // The row around the button does not move when the device reports.
    QCOMPARE(b->sizeHint(), size);
}

QTEST_MAIN(TstPageOnState)
#include "tst_page_onstate.moc"
