#include "PictureBodies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <utility>

#include "Store.h"
#include "StoreAccess.h"

namespace service {
namespace {

// Steps of SQLite's machine that a piece read on a connection's thread takes at most: a short read
// of a blob by its row takes a few dozen.
constexpr std::uint64_t kStepsOfAPiece = 2000;

struct PictureChanged : std::runtime_error {
    PictureChanged() : std::runtime_error("the picture changed while it was sent") {}
};

class StoredPictureBody final : public ReplyBody {
public:
    StoredPictureBody(StoreAccess& data, std::string name, const PictureRecord& record)
        : data_(data), name_(std::move(name)), record_(record) {}

    std::size_t size() const override { return record_.bytes; }

    std::optional<BodyPiece> pieceAtOnce(std::size_t offset, std::size_t most) override {
        const auto reading = data_.readAtOnce(kStepsOfAPiece);
        if (!reading) return std::nullopt;
        try {
            return read(reading->store(), offset, most);
        } catch (const StoreError&) {  // the file locked, or more work than expected: on a worker
            return std::nullopt;
        }
    }

    BodyPiece piece(std::size_t offset, std::size_t most) override {
        const auto reading = data_.read();
        return read(reading.store(), offset, most);
    }

private:
    BodyPiece read(Store& store, std::size_t offset, std::size_t most) {
        const auto into = room_.at(offset, most, size());
        if (!readStoredPicture(store, name_, record_, offset, into)) throw PictureChanged();
        return into;
    }

    StoreAccess& data_;
    const std::string name_;
    const PictureRecord record_;
    PieceRoom room_;
};

// What tells a file from another in its place, or from itself changed.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// A file open for reading, closed with this.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // Its identity; none when it is not open or no regular file.
    std::optional<FileIdentity> identity() const {
        struct stat status {};
        if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
        return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
    }

    // Fills `into` from `offset`: false when the file ends or cannot be read first.
    bool read(std::size_t offset, std::span<std::uint8_t> into) const {
        while (!into.empty()) {
            const ssize_t got = ::pread(fd_, into.data(), into.size(), static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            into = into.subspan(static_cast<std::size_t>(got));
            offset += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
};

// A file read on the connection's thread: its pieces are short reads of pages the system keeps.
class PictureFileBody final : public ReplyBody {
public:
    PictureFileBody(std::filesystem::path file, const FileIdentity& identity)
        : file_(std::move(file)), identity_(identity) {}

    std::size_t size() const override { return static_cast<std::size_t>(identity_.size); }

    std::optional<BodyPiece> pieceAtOnce(std::size_t offset, std::size_t most) override { return piece(offset, most); }

    BodyPiece piece(std::size_t offset, std::size_t most) override {
        const auto into = room_.at(offset, most, size());
        const OpenFile file(file_);
        if (file.identity() != identity_ || !file.read(offset, into)) throw PictureChanged();
        return into;
    }

private:
    const std::filesystem::path file_;
    const FileIdentity identity_;
    PieceRoom room_;
};

}  // namespace

std::shared_ptr<ReplyBody> storedPictureBody(StoreAccess& data, std::string name, const PictureRecord& record) {
    return std::make_shared<StoredPictureBody>(data, std::move(name), record);
}

std::shared_ptr<ReplyBody> pictureFileBody(const std::filesystem::path& file) {
    const auto identity = OpenFile(file).identity();
    if (!identity) return nullptr;
    return std::make_shared<PictureFileBody>(file, *identity);
}

}  // namespace service
