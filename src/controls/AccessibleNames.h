#pragma once

#include <QStringList>

class QWidget;

// Names for assistive tools, given in one pass rather than control by control: a focusable
// widget that has no name takes the caption shown beside it (the label becomes its buddy,
// so the name follows the label's text and its mnemonic reaches it), else its own tooltip
// (a control that shows only a picture), else the caption of the control it is a part of
// or of its group. What a pass cannot know is set by hand where the control is made.
namespace AccessibleNames {

// The name a screen reader reads for the widget; empty when it has none.
QString nameOf(QWidget *widget);

// Names every focusable widget under root (root included) that has no name yet.
void nameTree(QWidget *root);

// From now on every window is named as it is shown, and every widget shown later inside
// one; installed once for the application, whoever calls it.
void install();

// Every focusable widget under root that a screen reader would read without a name, as
// "objectName (class) in parent", for a test to list.
QStringList unnamed(QWidget *root);

} // namespace AccessibleNames
