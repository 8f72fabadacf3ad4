#include "foundation/Sandbox.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "foundation/FileIO.h"

namespace kit {
namespace {

Sandbox& instance() {
    static Sandbox sandbox;
    return sandbox;
}

bool configured = false;

}  // namespace

std::filesystem::path Sandbox::defaultRoot() {
    if (const char* env = std::getenv("TAVELIN_HOME"); env && *env) return env;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "tavelin";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "tavelin";
}

const Sandbox& Sandbox::current() {
    if (!configured) setRoot(defaultRoot());
    return instance();
}

void Sandbox::setRoot(const std::filesystem::path& root) {
    Sandbox& s = instance();
    s.root_ = std::filesystem::absolute(root);
    configured = true;
    // A folder that cannot be made (a file in its place) stays missing: its reads find nothing and
    // its writes fail.
    for (const auto& dir : {s.documents(), s.caches(), s.preferences(), s.tmp(), s.media(), s.keychain()})
        files::makeFolders(dir);
    if (files::kindOf(s.keychain()) == files::Kind::Folder) files::restrictToOwner(s.keychain());
}

std::filesystem::path Sandbox::useTemporaryRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavelin-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary sandbox");
    setRoot(pattern);
    return pattern;
}

}  // namespace kit
