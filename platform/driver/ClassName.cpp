/*
 * Turns std::type_info into readable class names with the ABI demangler, strips leading namespace
 * prefixes for display, and matches a typed name against a whole name or its last part.
 */
#include "driver/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace kit::driver {

std::string demangledName(const std::type_info& type) {
    int status = 0;
    // The demangler's buffer is malloc'd, so free releases it; when demangling fails, the raw
    // mangled name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string displayName(std::string_view className) {
    for (std::string_view prefix : {"kit::", "(anonymous namespace)::"})
        if (className.starts_with(prefix)) className.remove_prefix(prefix.size());
    return std::string(className);
}

bool classNameMatches(std::string_view className, std::string_view wanted) {
    if (wanted.empty()) return false;
    if (className == wanted) return true;
    const auto last = className.rfind("::");
    // Only the part after the last "::" counts, so "Label" matches "kit::Label" but "bel" does
    // not.
    return last != std::string_view::npos && className.substr(last + 2) == wanted;
}

}  // namespace kit::driver
