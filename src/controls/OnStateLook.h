#pragma once

#include <QColor>

class QAbstractButton;

// The look of a button whose "on" changes what goes on air (an output blacked out, a
// channel muted, a picture frozen, a key inverted): its down state must be seen at a glance
// across the room, on a light palette and on a dark one, not as the style's faint grey.
namespace OnStateLook {

// Saturated enough to read against a dark window, dark enough for white text to read on it.
inline constexpr QColor AlertColour = QColor(0xc6, 0x28, 0x28);
inline constexpr QColor AlertTextColour = QColor(0xff, 0xff, 0xff);

// The button shows AlertColour while it is checked; unchecked it keeps the style's look.
// Works on a button whose checked state is set in code under a signal blocker too.
void markAlert(QAbstractButton *button);

// Whether markAlert has been applied (so a test or a later style pass can tell).
bool isMarked(const QAbstractButton *button);

} // namespace OnStateLook
