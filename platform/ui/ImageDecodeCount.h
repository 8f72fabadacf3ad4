#pragma once
// How many pictures Image::imageWithData has decoded in this process: for tests that check a
// picture is decoded no more often than it must be.
#include <cstddef>

namespace kit {

std::size_t decodedImageCount();

}  // namespace kit
