#pragma once
// The users of the user pages: haru, with a self-introduction, a web address, three captures (the
// first liked by demo) and 12 public icons, 4 wallpapers and 3 stamps (once emi's oldest); and iku, who has no
// captures, gave no gender and no country and posted nothing. Their ids are fixed.
namespace service {

class Store;

inline constexpr int kPageUserID = 71;
inline constexpr int kBarePageUserID = 72;
inline constexpr int kPageUserIcons = 12;

// Called once, inside the sample data's transaction, after the other samples are in.
void seedUserPageSamples(Store& store);

}  // namespace service
