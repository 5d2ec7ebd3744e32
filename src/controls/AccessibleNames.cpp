#include "AccessibleNames.h"

#include "AudioControlBase.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

QString plain(const QString &text)
{
    QString s = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    // A caption's mnemonic and line breaks are not part of what is read.
    s.replace(QLatin1String("&&"), QLatin1String("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return s.simplified();
}

// What a screen reader lands on: what takes the keyboard, and what has a value to read
// even without it (the painted level and balance controls).
bool focusable(const QWidget *w)
{
    if (w->isWindow())
        return false;
    // Asked by class rather than through an interface: a walk must not make an interface
    // for every label of a window.
    return w->focusPolicy() != Qt::NoFocus || qobject_cast<const AudioControlBase *>(w);
}

// What a control says of itself: its accessible name, else the caption it draws itself
// (the custom controls keep it in a Caption property).
QString ownName(const QWidget *w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    return plain(w->property("Caption").toString());
}

// A label that already names another control, or says nothing, is no caption.
QLabel *captionLabel(QWidget *candidate, const QWidget *forWidget)
{
    auto *label = qobject_cast<QLabel *>(candidate);
    if (!label || label->text().trimmed().isEmpty() || Qt::mightBeRichText(label->text()))
        return nullptr;
    if (label->buddy() && label->buddy() != forWidget)
        return nullptr;
    return label;
}

QLayout *layoutHolding(QLayout *layout, const QWidget *w)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *inner = layoutHolding(layout->itemAt(i)->layout(), w))
            return inner;
    return nullptr;
}

QWidget *widgetAt(QLayoutItem *item)
{
    return item ? item->widget() : nullptr;
}

// The label the layout puts before the widget: the first column of its grid row, the
// form's label, or the item before it in a row of controls.
QLabel *laidOutCaption(QWidget *w)
{
    QWidget *parent = w->parentWidget();
    QLayout *layout = parent ? layoutHolding(parent->layout(), w) : nullptr;
    if (!layout)
        return nullptr;
    const int index = layout->indexOf(w);
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        for (int c = column - 1; c >= 0; --c)
            if (QLabel *label = captionLabel(widgetAt(grid->itemAtPosition(row, c)), w))
                return label;
        return nullptr;
    }
    if (auto *form = qobject_cast<QFormLayout *>(layout))
        return captionLabel(form->labelForField(w), w);
    if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        if (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::TopToBottom)
            return index > 0 ? captionLabel(widgetAt(box->itemAt(index - 1)), w) : nullptr;
    }
    return nullptr;
}

// A label placed by hand just left of the widget on its line, or just above it.
QLabel *placedCaption(QWidget *w)
{
    QWidget *parent = w->parentWidget();
    if (!parent || layoutHolding(parent->layout(), w))
        return nullptr;
    const QRect r = w->geometry();
    QLabel *best = nullptr;
    int bestGap = 0;
    for (QObject *o : parent->children()) {
        auto *candidate = qobject_cast<QWidget *>(o);
        if (!candidate || candidate == w || candidate->isHidden())
            continue;
        QLabel *label = captionLabel(candidate, w);
        if (!label)
            continue;
        const QRect l = label->geometry();
        int gap = -1;
        const bool sameLine = l.center().y() >= r.top() && l.center().y() <= r.bottom();
        if (sameLine && l.right() < r.left())
            gap = r.left() - l.right();
        else if (l.bottom() < r.top() && l.left() < r.right() && l.right() > r.left())
            gap = r.top() - l.bottom();
        if (gap >= 0 && gap <= 24 && (!best || gap < bestGap)) {
            best = label;
            bestGap = gap;
        }
    }
    return best;
}

// The label at the start of the widget's grid row, whichever control it names.
QLabel *sharedCaption(QWidget *w)
{
    QWidget *parent = w->parentWidget();
    auto *grid = qobject_cast<QGridLayout *>(parent ? layoutHolding(parent->layout(), w) : nullptr);
    if (!grid)
        return nullptr;
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
    for (int c = column - 1; c >= 0; --c)
        if (auto *label = qobject_cast<QLabel *>(widgetAt(grid->itemAtPosition(row, c))))
            if (!label->text().trimmed().isEmpty())
                return label;
    return nullptr;
}

QLabel *captionOf(QWidget *w)
{
    if (QLabel *label = laidOutCaption(w))
        return label;
    return placedCaption(w);
}

void nameOne(QWidget *w)
{
    if (!focusable(w) || !AccessibleNames::nameOf(w).isEmpty())
        return;
    if (const QString own = ownName(w); !own.isEmpty()) {
        w->setAccessibleName(own);
        return;
    }
    if (QLabel *label = captionOf(w)) {
        label->setBuddy(w);
        if (!AccessibleNames::nameOf(w).isEmpty())
            return;
    }
    // The second control of a row whose caption already names the first (a balance beside
    // a level) is read with the same caption.
    if (QLabel *shared = sharedCaption(w)) {
        w->setAccessibleName(plain(shared->text()));
        return;
    }
    const QString tip = plain(w->toolTip());
    if (!tip.isEmpty()) {
        w->setAccessibleName(tip);
        return;
    }
    // A part of a control (the field of a number, the arrow of a list) is read with the
    // control's caption, or its group's; what fills a window, with the window's title.
    for (QWidget *a = w->parentWidget(); a; a = a->parentWidget()) {
        if (a->isWindow()) {
            if (const QString title = plain(a->windowTitle()); !title.isEmpty())
                w->setAccessibleName(title);
            return;
        }
        QString name = ownName(a);
        if (name.isEmpty())
            if (QLabel *label = captionOf(a))
                name = plain(label->text());
        if (name.isEmpty())
            if (auto *group = qobject_cast<QGroupBox *>(a))
                name = plain(group->title());
        if (name.isEmpty())
            name = plain(a->toolTip());
        // A panel that holds a page carries the page's caption as its title.
        if (name.isEmpty())
            name = plain(a->windowTitle());
        if (!name.isEmpty()) {
            w->setAccessibleName(name);
            return;
        }
    }
}

class ShowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            // A window names all it holds once; a widget shown later in it names itself,
            // without walking again what the window's walk already named.
            if (w->isWindow())
                AccessibleNames::nameTree(w);
            else
                nameOne(w);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace AccessibleNames {

QString nameOf(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

void nameTree(QWidget *root)
{
    if (!root)
        return;
    nameOne(root);
    for (QWidget *w : root->findChildren<QWidget *>())
        nameOne(w);
}

void install()
{
    static ShowWatcher *watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new ShowWatcher(qApp);
    qApp->installEventFilter(watcher);
}

QStringList unnamed(QWidget *root)
{
    QStringList offenders;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    for (QWidget *w : all) {
        // What the keyboard can reach now: a page under another is read when it is open.
        if (!focusable(w) || !w->isVisibleTo(w->window()) || !nameOf(w).isEmpty())
            continue;
        const QWidget *p = w->parentWidget();
        offenders << QStringLiteral("%1 (%2) in %3")
                         .arg(w->objectName(), QLatin1String(w->metaObject()->className()),
                              p ? p->objectName() + QLatin1Char('/') + QLatin1String(p->metaObject()->className())
                                : QStringLiteral("-"));
    }
    return offenders;
}

} // namespace AccessibleNames
