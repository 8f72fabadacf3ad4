#pragma once
// How one side of a picture, `from` pixels long, is drawn over `to` pixels: the source pixels each
// drawn pixel takes and their shares, which sum to 1. A side that shrinks averages what each drawn
// pixel covers: pixel i covers [i * from / to, (i + 1) * from / to) of the source, and a source
// pixel's share is the part of that span it fills. A side that grows, or keeps its length, blends
// the two source pixels nearest each drawn pixel's centre, centres mapping onto centres and the
// edges clamped. Image::resized draws through these, and so does the canvas where it draws a
// picture smaller than it is.
#include <vector>

namespace kit {

struct Footprint {
    int first = 0;               // the first source pixel taken
    std::vector<double> shares;  // of that pixel and of those after it, in turn
};

// One footprint per drawn pixel; `from` and `to` are at least 1.
std::vector<Footprint> footprints(int from, int to);

}  // namespace kit
