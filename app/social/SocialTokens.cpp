/*
 * Thin wrappers over the shared keychain, every item under the one service kKeychainService, plus
 * a text lookup in the standard user defaults; callers pass the names declared in the header.
 */
#include "social/SocialTokens.h"

#include "core/KeychainItems.h"
#include "foundation/Keychain.h"
#include "foundation/UserDefaults.h"

namespace social_tokens {

std::string read(std::string_view name) { return kit::Keychain::shared().read(kKeychainService, name); }

void write(std::string_view name, std::string_view value) { kit::Keychain::shared().write(kKeychainService, name, value); }

void remove(std::string_view name) { kit::Keychain::shared().remove(kKeychainService, name); }

std::string storedText(const char* key) { return kit::UserDefaults::standard().stringForKey(key); }

}  // namespace social_tokens
