#include "OnStateLook.h"

#include <QAbstractButton>

namespace OnStateLook {

namespace {
const char *const MarkProperty = "onStateAlert";
}

void markAlert(QAbstractButton *button)
{
    if (!button)
        return;
    button->setProperty(MarkProperty, true);
    // A rule for the checked state only, and one that leaves the box alone (no border, no
    // padding): the style still draws the frame of both states, so the button keeps its
    // size and the row around it does not move when the device reports.
    const QString cls = QString::fromLatin1(button->metaObject()->className());
    button->setStyleSheet(QStringLiteral("%1:checked { background-color: %2; color: %3; }")
                              .arg(cls, AlertColour.name(), AlertTextColour.name()));
}

bool isMarked(const QAbstractButton *button)
{
    return button && button->property(MarkProperty).toBool();
}

} // namespace OnStateLook
