#pragma once
// What a thumbnail's picture lookup does with the TVCache file of its address (ThumbnailLoader.h).
enum class ThumbnailDisk {
    ReadWrite,  // read the cache file, write a downloaded picture into the cache
    ReadOnly,   // read the cache file only
    WriteOnly,  // skip the cache file, write a downloaded picture into the cache
    None,       // neither
};
