#include "ReplyPacing.h"

#include <algorithm>

namespace service {
namespace {

constexpr std::size_t kChunk = 4096;       // of a reply sent in chunks
constexpr std::size_t kSlowPieces = 64;    // of a reply sent slowly: about 20 s in all
constexpr std::size_t kSmallestSlowPiece = 64;
constexpr std::chrono::milliseconds kSlowPause{300};

}  // namespace

bool sentInChunks(PictureDelivery delivery) { return delivery == PictureDelivery::Chunked; }

std::size_t nextPiece(PictureDelivery delivery, std::size_t size, std::size_t left) {
    switch (delivery) {
    case PictureDelivery::Chunked: return std::min(left, kChunk);
    case PictureDelivery::Slow: return std::min(left, std::max(size / kSlowPieces, kSmallestSlowPiece));
    case PictureDelivery::WithLength: break;
    }
    return left;
}

std::optional<std::chrono::milliseconds> pauseBetweenPieces(PictureDelivery delivery) {
    if (delivery == PictureDelivery::Slow) return kSlowPause;
    return std::nullopt;
}

}  // namespace service
