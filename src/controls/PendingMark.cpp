/*
 * Keeps one overlay child per marked control. setShown finds or creates it and records the state
 * in a property on the control, which isShown reads; the event filter on the host keeps the
 * overlay at full size and on top.
 */
#include "PendingMark.h"

#include <QEvent>
#include <QPainter>

namespace {
const char *const PendingProperty = "pending";
}

PendingMark::PendingMark(QWidget *host)
    : QWidget(host)
{
    setObjectName(QStringLiteral("PendingMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(host->rect());
    host->installEventFilter(this);
}

void PendingMark::setShown(QWidget *control, bool shown)
{
    if (!control)
        return;
    // Written before the early return below, so hiding a mark that was never made still records
    // false without creating a widget.
    control->setProperty(PendingProperty, shown);
    // Direct children only, so a container does not take the mark of a control nested inside it
    // for its own.
    auto *mark = control->findChild<PendingMark *>(QString(), Qt::FindDirectChildrenOnly);
    if (!mark) {
        if (!shown)
            return;
        mark = new PendingMark(control);
    }
    mark->setGeometry(control->rect());
    mark->setVisible(shown);
    if (shown)
        mark->raise();
}

bool PendingMark::isShown(const QWidget *control)
{
    return control && control->property(PendingProperty).toBool();
}

bool PendingMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A child the host adds later must not end up above the mark.
    if (watched == parent() && event->type() == QEvent::ChildAdded && isVisible())
        raise();
    return QWidget::eventFilter(watched, event);
}

void PendingMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QPen pen(Colour);
    pen.setWidth(1);
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
