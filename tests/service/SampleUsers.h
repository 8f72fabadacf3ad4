#pragma once
// The ids of the local service's sample users, as its sample data seeds them.

// demo@tavelin.test: "standard" poster (owns icons 6, 12, 18...), a mail account with Twitter "1001"
// linked; follows aki and ben, blocks chika and dan; has the sample news.
inline constexpr int kDemo = 1;
// Facebook "2001" linked; followed by demo, ben, chika, dan and emi.
inline constexpr int kAki = 2;
inline constexpr int kBen = 3;    // "beginner"
inline constexpr int kChika = 4;  // "wait"
inline constexpr int kDan = 5;    // "premium"
inline constexpr int kFumi = 61;  // liked 75 icons, exactly 60 wallpapers and 8 stamps
inline constexpr int kGen = 62;   // posted 75 wallpapers, older than every other item
