// The device pages as the main window hosts them, at its designed size: every control an
// operator can see must be reachable (inside the page's viewport across, inside the page
// and inside every box that holds it), whatever output format and keying type the device
// reports.

#include "Form_Main.h"
#include "Page_Input.h"
#include "GestionSlide.h"
#include "PresetArea.h"
#include "MainWindowLogic.h"
#include "common/OfflineConsole.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

const int Pages[] = {TForm_Main::pgInput, TForm_Main::pgOutput, TForm_Main::pgVideoOut, TForm_Main::pgImage,
                     TForm_Main::pgLogoFrame, TForm_Main::pgKeying, TForm_Main::pgAudio, TForm_Main::pgControl};

QString describe(const QWidget *w)
{
    QString name = w->objectName();
    for (const QWidget *p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            name = QStringLiteral("(in %1)").arg(p->objectName());
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

// A control as the operator sees it: a widget with nothing shown inside it. The boxes and
// holders around controls may be cut on purpose (a block kept partly out of sight); what
// counts is that each control is either wholly shown or not at all.
bool isControl(const QWidget *w)
{
    if (w->width() <= 0 || w->height() <= 0)
        return false;
    for (const QObject *o : w->children())
        if (const auto *c = qobject_cast<const QWidget *>(o); c && !c->isWindow() && !c->isHidden() && c->width() > 0
                                                             && c->height() > 0)
            return false;
    return true;
}

// The part of `w` that its parents up to `top` leave visible, in `top`'s coordinates.
QRect visiblePart(const QWidget *w, const QWidget *top)
{
    QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
        r &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
    return r;
}

// What an operator takes for one control when judging overlaps: a caption, a button, a bar,
// or one of the console's own composite controls, whatever it is made of inside.
bool isUnit(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QAbstractSlider *>(w) || w->inherits("TEditUpDown") || w->inherits("TSmartItems")
        || w->inherits("TDoubleItems") || w->inherits("QComboBox");
}

const QWidget *unitOf(const QWidget *w, const QWidget *top)
{
    const QWidget *unit = nullptr;
    for (const QWidget *p = w; p && p != top; p = p->parentWidget()) {
        // The layer block covers its own cells on purpose (masks over what a model lacks).
        if (p->objectName() == QLatin1String("GroupBox_LayersInput_Image"))
            return nullptr;
        if (isUnit(p))
            unit = p;
    }
    return unit;
}

struct Console : OfflineConsole
{
    explicit Console(int model)
    {
        connectFedDevice(QByteArray(), model);
        w.show();
    }
    void open(int page)
    {
        w.OpenPage(page);
        if (auto *slide = w.findChild<TGestionSlide *>(QStringLiteral("GestionSlide_Main")))
            slide->CompleteSlide();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QScrollArea *scroll(int page)
    {
        return w.findChild<QScrollArea *>(QLatin1String(MainWindowLogic::PageNames[page]) + QStringLiteral("_Scroll"));
    }
};

} // namespace

class TstPageLayout : public QObject
{
    Q_OBJECT
private slots:
    void controlsReachable_data();
    void controlsReachable();
    void inputColumnsLineUp();
};

void TstPageLayout::controlsReachable_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<int>("keying");

    for (int model : {74, 75})
        for (QSize output : {QSize(1024, 768), QSize(1920, 1080), QSize(1920, 1200)})
            for (int keying = 0; keying <= 4; ++keying)
                QTest::addRow("model %d, %dx%d, keying %d", model, output.width(), output.height(), keying)
                    << model << output << keying;
}

void TstPageLayout::controlsReachable()
{
    QFETCH(int, model);
    QFETCH(QSize, output);
    QFETCH(int, keying);
    Console c(model);
    // Recording a logo, so that the Logos/Frames page stays open; its keying sheet opened.
    // Without a key, recording a frame: its index list names frames ("Frame 8 (Empty)").
    QString reports = QStringLiteral("PM%4\r\nOH0,%1\r\nOV0,%2\r\nPB%3")
                          .arg(output.width())
                          .arg(output.height())
                          .arg(std::min(keying, 2))
                          .arg(keying == 0 ? 4 : 2);
    for (int input = 0; input < 14; ++input)
        reports += QStringLiteral("\r\nKT%1,%2").arg(input).arg(keying);
    c.receive(reports);
    if (auto *open = c.w.findChild<QToolButton *>(QStringLiteral("SpeedButton_ConfigKeying")); open && !open->isChecked())
        open->click();
    // A layer of the next preset picked, its source input 3: the Image page shows that
    // input's controls rather than its cover.
    c.receive(QStringLiteral("IN1,2,3"));
    // Every other row, that input an interlaced NTSC composite one: the Image page's
    // longest column (hue, motion correction, pull-downs, 4/3).
    if (keying % 2)
        c.receive(QStringLiteral("iK2,0\r\nsF2,3\r\nss2,1\r\nsf2,5994"));
    c.w.Presets().ValSelected = true;
    c.w.Presets().Valpreset = 1;
    c.w.Presets().GestionPreSendIndexSmartItems_INPUTPLUG(2, 1);

    QStringList faults;
    for (int page : Pages) {
        c.open(page);
        QScrollArea *scroll = c.scroll(page);
        QVERIFY2(scroll, MainWindowLogic::PageNames[page]);
        QWidget *viewport = scroll->viewport();
        QWidget *content = scroll->widget();
        const QString pageName = QLatin1String(MainWindowLogic::PageNames[page]);
        if (content->width() > viewport->width())
            faults << QStringLiteral("%1: %2 px wide in a %3 px viewport").arg(pageName).arg(content->width()).arg(viewport->width());
        QList<QPair<const QWidget *, QRect>> placed;
        for (QWidget *child : content->findChildren<QWidget *>()) {
            if (child->isWindow() || !child->isVisibleTo(content) || !isControl(child))
                continue;
            const QRect whole(child->mapTo(content, QPoint(0, 0)), child->size());
            const QRect shown = visiblePart(child, content);
            if (shown.isEmpty())
                continue;
            const QRect across(child->mapTo(viewport, QPoint(0, 0)), child->size());
            if (across.left() < 0 || across.right() >= viewport->width())
                faults << QStringLiteral("%1: %2 at x %3..%4 past the viewport's %5 px")
                              .arg(pageName, describe(child))
                              .arg(across.left())
                              .arg(across.right())
                              .arg(viewport->width());
            else if (!content->rect().contains(whole))
                faults << QStringLiteral("%1: %2 at y %3..%4 past the page's %5 px")
                              .arg(pageName, describe(child))
                              .arg(whole.top())
                              .arg(whole.bottom())
                              .arg(content->height());
            else if (shown != whole)
                faults << QStringLiteral("%1: %2 (%3,%4 %5x%6) cut to %7x%8 by its box")
                              .arg(pageName, describe(child))
                              .arg(whole.x())
                              .arg(whole.y())
                              .arg(whole.width())
                              .arg(whole.height())
                              .arg(shown.width())
                              .arg(shown.height());
            if (auto *label = qobject_cast<QLabel *>(child); label && !label->wordWrap()
                && label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text())
                && label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                faults << QStringLiteral("%1: %2 cuts its text \"%3\"").arg(pageName, describe(child), label->text());
            // A check box or radio button narrower than its text cuts it ("Frame 2 (Empty").
            if (auto *box = qobject_cast<QAbstractButton *>(child); box && (box->inherits("QCheckBox") || box->inherits("QRadioButton"))
                && !box->text().isEmpty() && box->sizeHint().width() > box->width())
                faults << QStringLiteral("%1: %2 cuts its text \"%3\" (%4 of %5 px)")
                              .arg(pageName, describe(child), box->text())
                              .arg(box->width())
                              .arg(box->sizeHint().width());
            const QWidget *unit = unitOf(child, content);
            if (!unit || std::any_of(placed.cbegin(), placed.cend(), [unit](const auto &p) { return p.first == unit; }))
                continue;
            const QRect unitShown = visiblePart(unit, content);
            for (const auto &[other, rect] : std::as_const(placed))
                if (rect.intersects(unitShown))
                    faults << QStringLiteral("%1: %2 overlaps %3 (%4,%5 %6x%7 and %8,%9 %10x%11)")
                                  .arg(pageName, describe(unit), describe(other))
                                  .arg(unitShown.x())
                                  .arg(unitShown.y())
                                  .arg(unitShown.width())
                                  .arg(unitShown.height())
                                  .arg(rect.x())
                                  .arg(rect.y())
                                  .arg(rect.width())
                                  .arg(rect.height());
            placed.append({unit, unitShown});
        }
    }
    for (const QString &fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), "controls out of reach, listed above");
}

// Every input row keeps each setting in its column, under its caption, whichever settings
// the row's kind of input offers.
void TstPageLayout::inputColumnsLineUp()
{
    Console c(74);
    c.open(TForm_Main::pgInput);
    QWidget *page = c.w.findChild<QWidget *>(QStringLiteral("Page_Input"));
    QVERIFY(page);
    QStringList faults;
    for (const TFrame_Input::TColumn &column : TFrame_Input::Columns) {
        const QString name = QLatin1String(column.name);
        auto *caption = page->findChild<QLabel *>(QStringLiteral("Label_Column_") + name);
        QVERIFY2(caption && caption->isVisible(), qPrintable(name));
        const int x = caption->mapTo(page, QPoint(0, 0)).x();
        for (TFrame_Input *row : page->findChildren<TFrame_Input *>()) {
            if (!row->isVisible())
                continue;
            QWidget *control = row->findChild<QWidget *>(name);
            if (const int at = control->mapTo(page, QPoint(0, 0)).x(); at != x)
                faults << QStringLiteral("%1 of %2 at x %3, its caption at %4").arg(name, row->objectName()).arg(at).arg(x);
        }
    }
    for (const QString &f : std::as_const(faults))
        qWarning().noquote() << f;
    QVERIFY2(faults.isEmpty(), "columns drift, listed above");
}

QTEST_MAIN(TstPageLayout)
#include "tst_page_layout.moc"
