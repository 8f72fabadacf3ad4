#pragma once
// Where the account forms place their rows.
namespace form_row {

inline constexpr double kX = 20;
inline constexpr double kWidth = 280;

}  // namespace form_row
