#pragma once
// The bodies of pictures not kept whole in memory, read a piece at a time as their replies are
// sent (ReplyBody.h): a stored picture from its blob, each piece in a short read of the store of its
// own, so that no read stays open while a client is slow; a file, opened again for each piece.
// A picture that is no longer the one its reply began with (stored again or removed; another file
// in its place, or the file changed) ends its reply: no reply mixes the bytes of two.
#include <filesystem>
#include <memory>
#include <string>

#include "Pictures.h"
#include "ReplyBody.h"

namespace service {

class StoreAccess;

// The stored bytes of the picture of that name, as `record` saw them.
std::shared_ptr<ReplyBody> storedPictureBody(StoreAccess& data, std::string name, const PictureRecord& record);
// The bytes of the file; none when it cannot be read.
std::shared_ptr<ReplyBody> pictureFileBody(const std::filesystem::path& file);

}  // namespace service
