#pragma once
// How a reply's body is paced: with its length, as fast as the client takes it; in chunks without
// a length; or slowly, small pieces with a pause between them (only tests ask for the last two, of
// a picture: PictureDelivery). A body may give a piece smaller than asked (ReplyBody.h).
#include <chrono>
#include <cstddef>
#include <optional>

#include "Pictures.h"

namespace service {

// Whether the body goes in chunks, with no length.
bool sentInChunks(PictureDelivery delivery);
// The most bytes of the next piece of a body of `size` bytes, `left` of them unsent.
std::size_t nextPiece(PictureDelivery delivery, std::size_t size, std::size_t left);
// The pause after each piece but the last, if any.
std::optional<std::chrono::milliseconds> pauseBetweenPieces(PictureDelivery delivery);

}  // namespace service
