#pragma once
// The social networks' secrets ("authData", the Twitter token reply; "twitter_token_key",
// "twitter_token_secret", "FBAccessTokenKey", "facebook_token", "tencent_token"), kept in the
// keychain under those names, never in the preferences file. The managers write them; screens read
// them here. Ids and names stay in the user defaults.
#include <string>
#include <string_view>

namespace social_tokens {

inline constexpr const char* kTwitterAuthData = "authData";
inline constexpr const char* kTwitterTokenKey = "twitter_token_key";
inline constexpr const char* kTwitterTokenSecret = "twitter_token_secret";
inline constexpr const char* kFacebookAccessTokenKey = "FBAccessTokenKey";
inline constexpr const char* kFacebookToken = "facebook_token";
inline constexpr const char* kTencentToken = "tencent_token";

std::string read(std::string_view name);  // "" when missing
void write(std::string_view name, std::string_view value);
void remove(std::string_view name);

// An id or a name kept in the user defaults under `key` ("" when missing).
std::string storedText(const char* key);

}  // namespace social_tokens
