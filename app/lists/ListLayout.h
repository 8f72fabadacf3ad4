#pragma once
// What the list screens share in their layout.
namespace list_layout {

inline constexpr double kTabBarHeight = 40;  // the strip of tabs above a list
inline constexpr double kHeaderHeight = 40;  // a list's section header
// The segments of the page move control.
inline constexpr int kPrevious = 0;
inline constexpr int kNext = 1;

}  // namespace list_layout
