#pragma once
// Class names as a person types them: the demangled name of an object's dynamic type
// ("kit::Label", "IconButton"), shown without the platform's "kit::" prefix.
#include <string>
#include <string_view>
#include <typeinfo>

namespace kit::driver {

std::string demangledName(const std::type_info& type);

template <class T>
std::string className(const T& object) {
    return demangledName(typeid(object));
}

// The name without a leading "kit::".
std::string displayName(std::string_view className);

// True when `wanted` is the whole name or its last part: "Label" and "kit::Label" both name kit::Label.
bool classNameMatches(std::string_view className, std::string_view wanted);

}  // namespace kit::driver
