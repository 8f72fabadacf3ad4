#pragma once
// A reply's body, read a piece at a time as its connection sends it: the next piece is asked for
// once the previous one is written, so that however slowly a client reads, a reply holds no more
// of its body than a piece beyond what the kernel holds (a body kept in memory anyway, a text or
// a copy shared by many replies, gives its own bytes).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace service {

using BodyPiece = std::span<const std::uint8_t>;

class ReplyBody {
public:
    virtual ~ReplyBody() = default;
    // Its bytes in all.
    virtual std::size_t size() const = 0;
    // The bytes from `offset` (below size()), at most `most` and at least one, on the connection's
    // thread without waiting on anything (a lock, a busy connection to the data): nothing when they
    // cannot be had so, and piece() reads them on a worker. A piece is valid until the next is asked
    // for. Throws when they can no longer be read as they were at first (the connection then ends).
    virtual std::optional<BodyPiece> pieceAtOnce(std::size_t offset, std::size_t most) = 0;
    // The same, on a worker, waiting as it must.
    virtual BodyPiece piece(std::size_t offset, std::size_t most) = 0;
};

// The most bytes a body read from elsewhere gives at a time.
inline constexpr std::size_t kLargestBodyPiece = 64 * 1024;

// Room for the pieces of a body read from elsewhere, made when the first is read.
class PieceRoom {
public:
    // Room for the piece from `offset` of a body of `size` bytes, at most `most` and kLargestBodyPiece.
    std::span<std::uint8_t> at(std::size_t offset, std::size_t most, std::size_t size);

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
};

// A body whose `bytes` are in memory, held by `holder` while the reply is sent.
std::shared_ptr<ReplyBody> heldBody(BodyPiece bytes, std::shared_ptr<const void> holder);
std::shared_ptr<ReplyBody> textBody(std::string text);

}  // namespace service
