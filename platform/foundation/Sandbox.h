#pragma once
// The folders of one installation: Documents, Library/Caches, Library/Preferences, tmp, Media and
// the private keychain store. The root is chosen once: --home, else TAVELIN_HOME, else
// ~/.local/share/tavelin. Tests use a fresh temporary root each.
#include <filesystem>

namespace kit {

class Sandbox {
public:
    static const Sandbox& current();
    static void setRoot(const std::filesystem::path& root);  // creates the folders; a file in the way is kept aside
    static std::filesystem::path useTemporaryRoot();         // fresh mkdtemp root; returns it
    static std::filesystem::path defaultRoot();

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path documents() const { return root_ / "Documents"; }
    std::filesystem::path caches() const { return root_ / "Library" / "Caches"; }
    std::filesystem::path preferences() const { return root_ / "Library" / "Preferences"; }
    std::filesystem::path tmp() const { return root_ / "tmp"; }
    std::filesystem::path media() const { return root_ / "Media"; }
    std::filesystem::path keychain() const { return root_ / "Library" / "Keychains"; }

private:
    std::filesystem::path root_;
};

}  // namespace kit
