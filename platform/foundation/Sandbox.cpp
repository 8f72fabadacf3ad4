#include "foundation/Sandbox.h"

#include <cstdio>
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

// Makes `folder` below `root`; a file in the way of it, or of a folder above it, is kept aside (and
// named on standard error) so the folder can be made. A folder that still cannot be made is named too:
// its reads then find nothing and its writes fail.
void makeSandboxFolder(const std::filesystem::path& root, const std::filesystem::path& folder) {
    if (files::makeFolders(folder)) return;
    std::filesystem::path step = root;
    for (const auto& part : folder.lexically_relative(root)) {
        step /= part;
        const files::Kind kind = files::kindOf(step);
        if (kind == files::Kind::Folder || kind == files::Kind::Missing) continue;
        const auto aside = files::setAside(step);
        std::fprintf(stderr, "%s is not a folder; %s\n", step.c_str(),
                     aside.empty() ? "it could not be moved aside" : ("kept as " + aside.string()).c_str());
        break;
    }
    if (!files::makeFolders(folder)) std::fprintf(stderr, "%s cannot be made; nothing is kept there\n", folder.c_str());
}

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
    for (const auto& dir : {s.documents(), s.caches(), s.preferences(), s.tmp(), s.media(), s.keychain()})
        makeSandboxFolder(s.root_, dir);
    if (files::kindOf(s.keychain()) == files::Kind::Folder) files::restrictToOwner(s.keychain());
}

std::filesystem::path Sandbox::useTemporaryRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavelin-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary sandbox");
    setRoot(pattern);
    return pattern;
}

}  // namespace kit
