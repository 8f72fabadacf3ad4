/*
 * Gives the in-memory body and the scratch room that bodies read from elsewhere fill. A HeldBody
 * serves subspans of bytes kept alive through its shared holder, and textBody makes such a body
 * own its string by being that holder.
 */
#include "ReplyBody.h"

#include <algorithm>
#include <utility>

namespace service {
namespace {

class HeldBody final : public ReplyBody {
public:
    HeldBody(BodyPiece bytes, std::shared_ptr<const void> holder) : bytes_(bytes), holder_(std::move(holder)) {}
    std::size_t size() const override { return bytes_.size(); }
    std::optional<BodyPiece> pieceAtOnce(std::size_t offset, std::size_t most) override { return piece(offset, most); }
    BodyPiece piece(std::size_t offset, std::size_t most) override {
        // Since offset is below size(), the subtraction cannot wrap: with 100 bytes, offset 90 and
        // most 64 give 10 bytes.
        return bytes_.subspan(offset, std::min(most, bytes_.size() - offset));
    }

private:
    BodyPiece bytes_;
    std::shared_ptr<const void> holder_;
};

}  // namespace

std::span<std::uint8_t> PieceRoom::at(std::size_t offset, std::size_t most, std::size_t size) {
    // Made on first use and reused for each later piece, left uninitialised since every read
    // overwrites it.
    if (!bytes_) bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(kLargestBodyPiece);
    return {bytes_.get(), std::min({most, kLargestBodyPiece, size - offset})};
}

std::shared_ptr<ReplyBody> heldBody(BodyPiece bytes, std::shared_ptr<const void> holder) {
    return std::make_shared<HeldBody>(bytes, std::move(holder));
}

std::shared_ptr<ReplyBody> textBody(std::string text) {
    auto held = std::make_shared<const std::string>(std::move(text));
    const BodyPiece bytes(reinterpret_cast<const std::uint8_t*>(held->data()), held->size());
    return heldBody(bytes, std::move(held));
}

}  // namespace service
