#pragma once
// Pickers keep their design width, which cuts long material names; their open list is
// made as wide as the longest item, and each item carries its full name as a tooltip.
class QComboBox;

namespace refcalc::ui {

// Run after the items are filled (again after every refill).
void fitDropDown(QComboBox &picker);

} // namespace refcalc::ui
