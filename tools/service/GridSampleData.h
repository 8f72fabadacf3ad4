#pragma once
// The users of the liked-items and posted-items grids: one who liked 75 icons, exactly 60
// wallpapers and 8 stamps, and one who posted 75 wallpapers (older than every other item, with
// downloads and comments in orders of their own). Their ids are fixed.
namespace service {

class Store;

inline constexpr int kGridLikerID = 61;
inline constexpr int kGridPosterID = 62;

// Called once, inside the sample data's transaction, after the other samples are in.
void seedGridSamples(Store& store);

}  // namespace service
