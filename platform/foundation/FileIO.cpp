/*
 * Wraps POSIX calls for whole-file reads, atomic replacement, setting damaged files aside, folder
 * creation, owner-only permissions and removal, reporting failure through return values rather
 * than exceptions. Descriptor closes what read opens on every return path. writeAtomically writes
 * a mkstemp file beside the target and renames it over the target, so a reader sees either the old
 * bytes or the new ones.
 */
#include "foundation/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace kit::files {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

Kind kindOf(const std::filesystem::path& path) {
    struct stat info {};
    // ENOENT or ENOTDIR, a missing entry or a path through a non-folder, count as Missing; other
    // errors such as EACCES give Other.
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
    if (S_ISREG(info.st_mode)) return Kind::File;
    if (S_ISDIR(info.st_mode)) return Kind::Folder;
    return Kind::Other;
}

std::optional<Data> read(const std::filesystem::path& path) {
    // Not blocking: a named pipe in the way must not hold the reader up.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    // The type is checked on the open descriptor rather than the path, so what gets read is what
    // was checked; a folder or a pipe gives nothing.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    Data bytes;
    // st_size only sizes the reserve; reading goes on until read returns 0, so a file that changes
    // size meanwhile is still read to its end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    unsigned char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n == 0) return bytes;
        if (n < 0) {
            // An interrupted read is retried; any other error discards the bytes read so far.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

bool writeAtomically(const std::filesystem::path& path, const Data& bytes, bool ownerOnly, Durability durability) {
    if (path.has_parent_path() && !makeFolders(path.parent_path())) return false;
    // mkstemp replaces the six X's with a unique suffix in the same folder, which keeps the later
    // rename on one filesystem.
    std::string temp = path.string() + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp creates the file with mode 0600, and only when ownerOnly is false is it widened to
    // 0644.
    if (!ownerOnly) fchmod(fd, 0644);
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write or any error other than EINTR stops the loop, and the short count then
        // makes ok false.
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == bytes.size() && (durability == Durability::Unsynced || ::fsync(fd) == 0);
    // close runs even after an earlier failure, and its own failure also counts.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    // On any failure the temporary file is removed and the target is left untouched.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::filesystem::path setAside(const std::filesystem::path& path) {
    // Names from .corrupt-1 to .corrupt-999 are tried in turn, and the first Missing one is taken;
    // a failed rename gives an empty path instead of trying the next number.
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path target = path;
        target += ".corrupt-" + std::to_string(n);
        if (kindOf(target) != Kind::Missing) continue;
        std::error_code ec;
        std::filesystem::rename(path, target, ec);
        return ec ? std::filesystem::path() : target;
    }
    return {};
}

bool makeFolders(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The error from create_directories is ignored, and success is judged by what is there
    // afterwards, so an existing folder counts.
    return kindOf(path) == Kind::Folder;
}

bool restrictToOwner(const std::filesystem::path& path) {
    struct stat info {};
    // Nothing at the path counts as success; any other stat failure gives false.
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
    // 077 covers the group and other bits; when none of them is set, no chmod is made.
    if ((info.st_mode & 077) == 0) return true;
    return ::chmod(path.c_str(), S_ISDIR(info.st_mode) ? 0700 : 0600) == 0;
}

bool remove(const std::filesystem::path& path) {
    // unlink refuses folders, so a folder yields false and stays; a missing entry counts as
    // removed.
    if (::unlink(path.c_str()) == 0) return true;
    return errno == ENOENT || errno == ENOTDIR;
}

}  // namespace kit::files
