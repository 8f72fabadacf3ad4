#pragma once
// What the sample details of every kind draw on: the items of a kind, newest first, and sample
// comments dated minutes, hours and days before the service's clock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace service {

class Store;

struct SampleComment {
    int user;
    const char* text;
    double age;  // seconds before the service's clock at seeding
};

inline constexpr double kMinute = 60;
inline constexpr double kHour = 3600;
inline constexpr double kDay = 86400;

inline constexpr std::array<SampleComment, 8> kSampleComments{{
    {2, "Love the colours!", 90},
    {3, "Using it on my home screen right now.", 25 * kMinute},
    {1, "Thanks, everyone!", 3 * kHour},
    {4, "Could you make a matching wallpaper? The pastel one would go really well with it.", 5 * kHour},
    {5, "Cute", 20 * kHour},
    {6, "Nice work.", 2 * kDay},
    {2, "Second time I come back to this one.", 3 * kDay},
    {3, "First!", 9 * kDay},
}};

// The ids of the items of a kind, newest first.
std::vector<std::int64_t> idsOf(Store& store, const char* kind);

// The details of the items: the description ("" for every fourth from the third), the fifth
// under examination, and some views.
void addItemDetails(Store& store, const std::vector<std::int64_t>& items, const char* description);

// Items `first` to `first + count - 1` of `related`, in order, as the item's related items.
void addRelatedItems(Store& store, std::int64_t itemID, const std::vector<std::int64_t>& related, std::size_t first,
                     std::size_t count);

// The first four tags, and no others, on the item.
void setFourTags(Store& store, std::int64_t itemID);

// A private copy of the item (its pictures and height too), owned by user 2 and kept out of every list; returns its id.
std::int64_t addPrivateCopy(Store& store, std::int64_t itemID, const char* name);

// Comments `first` to `first + count - 1` of kSampleComments on the item, dated from `now`.
void addSampleComments(Store& store, std::int64_t itemID, std::size_t first, std::size_t count, double now);

// The comments on the item, dated from `now`.
void addComments(Store& store, std::int64_t itemID, std::span<const SampleComment> comments, double now);

}  // namespace service
