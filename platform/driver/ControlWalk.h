#pragma once
// A walk over the content of the front screen (the front controller's view): every enabled control
// a person could use there (a custom button that shows nothing is none; a hidden view and what it
// holds are passed over) is brought into view by scrolling each scroll view it lies in (to the
// nearest place, else to the middle; a table's rows one after another, up to kRowsWalked each),
// and a finger must then reach it (Covering.h). The scroll views are put back where they were.
#include <string>
#include <vector>

namespace kit::driver {

inline constexpr int kRowsWalked = 40;

// One line for each control that no scrolling brings within reach, saying why:
// "row 0.3: Button \"Follow\" is covered by the tab bar".
std::vector<std::string> unreachableControls();

}  // namespace kit::driver
