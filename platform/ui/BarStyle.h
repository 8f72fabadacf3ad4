#pragma once
// The look of a navigation bar, toolbar or search bar.
namespace kit {

enum class BarStyle { Default, Black, BlackTranslucent };

}  // namespace kit
