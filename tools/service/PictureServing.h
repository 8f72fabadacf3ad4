#pragma once
// The pictures at "/img/<name>" (Pictures.h), or the files that options name in their place. A
// picture is sent a piece at a time as its client takes it (PictureBodies.h), so that a reply holds
// no more than a piece of it however slowly its client reads; a small one is sent from a copy in
// memory shared by the replies that send it, the copies within a bound of their own
// (PictureCopies.h). A picture is read beside the routes that read and beside the other pictures;
// a generated one is drawn the first time holding nothing, and only keeping it holds the data alone.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "PictureCopies.h"
#include "Pictures.h"
#include "ReplyBody.h"

namespace service {

class StoreAccess;

class PictureServing {
public:
    // Stored pictures of at most this many bytes are sent from shared copies...
    static constexpr std::size_t kLargestCopied = kLargestBodyPiece;
    // ... which hold this many bytes at most in all.
    static constexpr std::size_t kCopiedBytes = 16 * 1024 * 1024;

    // `loadingCopy`, for tests: told of each picture whose copy is about to be read from the
    // store, on the thread that reads it.
    PictureServing(StoreAccess& data, std::map<std::string, std::filesystem::path> files,
                   std::function<void(const std::string& name)> loadingCopy = {});
    PictureServing(const PictureServing&) = delete;
    PictureServing& operator=(const PictureServing&) = delete;

    struct Picture {
        std::shared_ptr<ReplyBody> body;
        PictureDelivery delivery = PictureDelivery::WithLength;
    };
    // The picture of that name, on a worker; none when there is no such picture or its file cannot
    // be read. Throws StoreError when the store fails.
    std::optional<Picture> find(const std::string& name);

private:
    std::optional<Picture> stored(const std::string& name);

    StoreAccess& data_;
    const std::map<std::string, std::filesystem::path> files_;
    const std::function<void(const std::string&)> loadingCopy_;
    PictureCopies copies_{kCopiedBytes};
};

}  // namespace service
