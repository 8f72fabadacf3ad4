#pragma once
// What a user tells of themselves: the limits of the profile's fields, shared by the sign-up and
// the profile's change in "/user/modify".
#include <cstddef>
#include <string>

#include "Params.h"
#include "Route.h"

namespace service {

inline constexpr std::size_t kLongestUserName = 64;
inline constexpr Range kGenders{0, 2};
inline constexpr std::size_t kLargestIconBytes = 1 << 20;  // of the profile's PNG "image"

// A country code of two capital letters, or "0" for another country.
bool isCountry(const std::string& country);

// "/user/modify" with `gender_status`: the profile's fields. `name`, `country` and `description`
// change when sent; `gender_status` and `url` always; a PNG file part `image` becomes the icon, or
// `image_delete` "1" removes it.
Reply modifyProfile(const WireRequest& request, Session& session);

}  // namespace service
