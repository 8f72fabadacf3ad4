#pragma once
// The pictures at "/img/<name>" (Pictures.h), or the files that options name in their place. Each
// is sent from one copy in memory, shared by every reply that sends it while any does, so that
// however many clients ask for a picture and read slowly, it is held once. A picture is read, and
// a generated one drawn the first time, beside the routes that read; only keeping what was drawn
// holds the data alone.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "Pictures.h"
#include "foundation/Value.h"

namespace service {

class StoreAccess;

class PictureServing {
public:
    PictureServing(StoreAccess& data, std::map<std::string, std::filesystem::path> files);
    PictureServing(const PictureServing&) = delete;
    PictureServing& operator=(const PictureServing&) = delete;

    struct Picture {
        std::shared_ptr<const kit::Data> bytes;
        PictureDelivery delivery = PictureDelivery::WithLength;
    };
    // The picture of that name, on a worker; none when there is no such picture or its file cannot
    // be read. Throws StoreError when the store fails.
    std::optional<Picture> find(const std::string& name);

private:
    // Copies by key while a reply holds them.
    class SharedCopies {
    public:
        // The copy under `key`, loaded once while any is held: none when loading finds none.
        std::shared_ptr<const kit::Data> get(const std::string& key, const std::function<std::optional<kit::Data>()>& load);

    private:
        std::mutex mutex_;
        std::unordered_map<std::string, std::weak_ptr<const kit::Data>> copies_;
    };

    std::optional<Picture> stored(const std::string& name);

    StoreAccess& data_;
    const std::map<std::string, std::filesystem::path> files_;
    SharedCopies fileCopies_;
    SharedCopies storedCopies_;
};

}  // namespace service
