#pragma once

// What a screen reader sees of the controls the console paints itself: their role, name,
// value and the value's text as the control shows it. A value set through an interface
// goes the way a click or a drag goes (the control's operator event), so it leaves as the
// operator's change and the control moves only when the device answers.
namespace AccessibleControls {

// Installs the interfaces' factory, once; every custom control calls it when it is made,
// so a control has its interface in whichever program or test makes it.
void ensureInstalled();

} // namespace AccessibleControls
