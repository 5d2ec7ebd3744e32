// Fuzz target of the text a device line becomes on screen: a rejected line is a link
// warning, shown in the status bar's panel with the whole of it in the panel's tooltip.
//
// Input: the bytes of one received line (Latin-1, as the driver quotes it).
//
// Checked on every input:
//   - the panel shows the text as plain text, never as markup;
//   - the tooltip, rendered as a tooltip renders it (as rich text when it looks like
//     markup), reads as the text itself, with no picture in it: markup from a device is
//     shown, never obeyed.

#include "FuzzCheck.h"
#include "DeviceSession.h"
#include "Form_About.h"
#include "Form_Traffic.h"
#include "StatusArea.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdint>

namespace {

struct Console
{
    DeviceSession session;
    QMainWindow window;
    TForm_About about{&window};
    TForm_Traffic traffic{&window};
    StatusArea area{session, window.statusBar(), &window, &window, about, traffic};
    QLabel *panel = window.statusBar()->findChild<QLabel *>(QStringLiteral("StatusPanel_%1").arg(StatusArea::spDeviceState));
};

Console &console()
{
    // Kept to the end of the process: the widgets must not outlive their application at
    // exit, and Qt's own statics are gone by the time a static application object would go.
    static QApplication *app = nullptr;
    static Console *c = nullptr;
    if (!c) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        c = new Console;
        FUZZ_CHECK(c->panel != nullptr);
    }
    return *c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return 0;
    Console &c = console();
    const QString line = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QStringLiteral("Rejected line: ") + line;
    c.area.linkWarning(text);
    FUZZ_CHECK(c.panel->textFormat() == Qt::PlainText);
    FUZZ_CHECK(c.panel->text() == text);
    const QString tip = c.panel->toolTip();
    if (Qt::mightBeRichText(tip)) {
        QTextDocument doc;
        doc.setHtml(tip);
        FUZZ_CHECK(!doc.toHtml().contains(QStringLiteral("<img")));
        // Line ends and the like are drawn the way rich text draws them; the characters
        // that a reader sees stay the device's.
        QString shown = doc.toPlainText();
        QString sent = text;
        for (QString *s : {&shown, &sent})
            s->remove(QRegularExpression(QStringLiteral("[\\s\\x{2028}\\x{2029}\\x{00a0}]|[\\x00-\\x1f\\x7f]")));
        FUZZ_CHECK(shown == sent);
    } else {
        FUZZ_CHECK(tip == text);
    }
    return 0;
}
