// Text from outside the console (a device's lines, file names) is shown, never obeyed as
// markup: no picture it names is read, no style it asks for applies.

#include "ConsoleCore.h"
#include "ContypeCfg.h"
#include "CustomMessageDialog.h"
#include "Form_Main.h"
#include "Form_Traffic.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Whether anything in a folder is opened while it watches: a picture named by markup
// would be.
class OpenWatch
{
public:
    // Events count only from here on, so the folder's own files must be written before the watch
    // is made. IN_NONBLOCK lets anyOpened() return at once when nothing has happened.
    explicit OpenWatch(const QString &dir)
        : fFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // A watch on a folder reports its direct entries, not those of subfolders, so the picture
        // has to lie in dir itself.
        if (fFd >= 0)
            fWatch = inotify_add_watch(fFd, QFile::encodeName(dir).constData(), IN_OPEN | IN_ACCESS);
    }
    // Closing the inotify descriptor also drops its watch, so fWatch needs no removal of its own.
    ~OpenWatch()
    {
        if (fFd >= 0)
            ::close(fFd);
    }
    bool valid() const { return fFd >= 0 && fWatch >= 0; }
    // Reading takes the events out of the queue, so a second call can answer false after a first
    // true. With an empty queue the read fails with -1, which counts as nothing opened.
    bool anyOpened() const
    {
        // It must hold at least one whole event, a short header plus a file name; with a smaller
        // buffer the read would fail and look like silence.
        char buffer[4096];
        return ::read(fFd, buffer, sizeof buffer) > 0;
    }

private:
    int fFd = -1;
    int fWatch = -1;
};

} // namespace

// Every test starts with a responder that answers each question with mrOk; the message box test
// takes it away again because it needs the real box.
class TstOutsideText : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Runs after each data row, failed ones included, so no responder outlives its test.
    void cleanup() { SetMessageResponder(nullptr); }
    void toolTipKeepsTheText_data();
    void toolTipKeepsTheText();
    void rejectedLineIsShownAsPlainText_data();
    void rejectedLineIsShownAsPlainText();
    void messageBoxShowsMarkupAsText();

private:
    // Shared by all rows: the folder is made once, and each row writes the picture and the
    // settings again over the last ones.
    QTemporaryDir fDir;
};

void TstOutsideText::init()
{
    SetMessageResponder([](const QString &, TMsgDlgType, TMsgDlgButtons) { return mrOk; });
}

void TstOutsideText::toolTipKeepsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("Rejected line: %garbage%");
    QTest::newRow("picture") << QStringLiteral("<img src=\"/dev/urandom\">");
    // HTML would merge the two spaces and turn &amp; into &, so this row passes only if both
    // survive the tooltip's markup.
    QTest::newRow("entities and spaces") << QStringLiteral("a &amp;  <b>b</b> &lt; \"c\"");
    QTest::newRow("doctype") << QStringLiteral("<!DOCTYPE html><p>x</p>");
    // A bare line break is just a space in HTML; the tooltip must carry it as a real break.
    QTest::newRow("two lines") << QStringLiteral("<i>one</i>\ntwo");
}

void TstOutsideText::toolTipKeepsTheText()
{
    QFETCH(QString, text);
    const QString tip = ConsoleCore::PlainToolTip(text);
    // The same test by which Qt decides how to show a tooltip, so the branch follows what would
    // appear on screen.
    if (!Qt::mightBeRichText(tip)) {
        QCOMPARE(tip, text); // shown as plain text by the tooltip itself
        return;
    }
    // Rendered as the tooltip renders it: what the reader sees is the text, character
    // for character, and nothing of it became a picture.
    QTextDocument doc;
    doc.setHtml(tip);
    // toPlainText() gives line breaks back as \n and non-breaking spaces as plain ones, so a tip
    // may use either to keep the layout.
    QCOMPARE(doc.toPlainText(), text);
    QVERIFY(!doc.toHtml().contains(QStringLiteral("<img")));
}

void TstOutsideText::rejectedLineIsShownAsPlainText_data()
{
    QTest::addColumn<QByteArray>("line"); // %1: a picture file in a watched folder
    QTest::newRow("picture") << QByteArray("<img src=\"%1\">");
    QTest::newRow("bold and colour") << QByteArray("<b><font color=red>ALERT</font></b>");
    QTest::newRow("huge font") << QByteArray("<span style=\"font-size:400px\">X</span>");
    // Rows without %1 pass the replacement unchanged; the watch then simply has to stay silent.
    QTest::newRow("styled link") << QByteArray("<a href=\"http://127.0.0.1/\" style=\"color:blue\">Click here to update "
                                               "firmware</a><img src=\"%1\">");
}

void TstOutsideText::rejectedLineIsShownAsPlainText()
{
    QFETCH(QByteArray, line);
    const QString pictures = fDir.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(pictures));
    const QString picture = pictures + QStringLiteral("/probe.png");
    {
        // A real, readable picture, so that markup naming it would have something to load.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
    }
    line.replace("%1", QFile::encodeName(picture));

    const QString ini = fDir.filePath(QStringLiteral("Ostrel300/unlinked.ini"));
    {
        // In a block of its own, so this driver and its settings object are gone before the window
        // starts on the file they wrote.
        TComDriverOrvia driver;
        TContypeCfg settings(&driver);
        QVERIFY(settings.SaveConfig(ini, [](const QString &) { return true; }));
    }
    TForm_Main w;
    w.Start(ini);
    w.show();
    w.Form_Traffic().show();
    // Made after the picture is saved, as that save would itself count as an opening.
    OpenWatch watch(pictures);
    if (!watch.valid())
        QSKIP("inotify is not available here");

    TComDriverOrvia &d = w.Driver();
    d.SetConType(ctRS232);
    d.SetForceConnection(true);
    // The line goes straight into the serial receive handler, so no port is needed; the line
    // ending is not part of the expected text.
    d.RS232RcvCallBack(line + "\r\n");

    const QString expected = QStringLiteral("Rejected line: ") + QString::fromLatin1(line);
    QCOMPARE(w.PanelText(TForm_Main::spDeviceState), expected);
    auto *panel = w.statusBar()->findChild<QLabel *>(QStringLiteral("StatusPanel_%1").arg(TForm_Main::spDeviceState));
    QVERIFY(panel);
    // A QLabel starts as AutoText, which would render this line as rich text.
    QCOMPARE(panel->textFormat(), Qt::PlainText);
    // Drawn, and its tooltip shown, as the operator would see them.
    panel->grab();
    QToolTip::showText(panel->mapToGlobal(QPoint(2, 2)), panel->toolTip(), panel);
    // Lets pending paint events run, so a picture loaded while drawing is seen by the check at the
    // end.
    QCoreApplication::processEvents();
    QTextDocument doc;
    doc.setHtml(panel->toolTip());
    QCOMPARE(Qt::mightBeRichText(panel->toolTip()) ? doc.toPlainText() : panel->toolTip(), expected);
    QVERIFY(w.Form_Traffic().Text().contains(QString::fromLatin1(line)));
    QToolTip::hideText();
    // Comes last, once the label, the tooltip and the traffic window have all had the line.
    QVERIFY2(!watch.anyOpened(), "a file named by the device's line was opened");
}

void TstOutsideText::messageBoxShowsMarkupAsText()
{
    SetMessageResponder(nullptr);
    // Starts at a value the test rejects: if the box is never found, the comparison below fails.
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    // Queued before the dialog opens: the call below blocks in the box's own event loop, which
    // runs this. The click then closes the box and lets the call return.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        format = box->textFormat();
        shown = box->text();
        box->buttons().first()->click();
    });
    const QString text = QStringLiteral("Cannot open <img src=\"/dev/urandom\">.orvia");
    CustomMessageDialog(text, mtError, mbOK, nullptr);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
}

QTEST_MAIN(TstOutsideText)
#include "tst_outsidetext.moc"
