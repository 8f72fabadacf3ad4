/*
 * Reads the install identifier from the keychain and, when the item is empty, makes a new UUID
 * text and stores it.
 */
#include "core/InstallIdentifier.h"

#include "core/KeychainItems.h"
#include "core/UUIDText.h"
#include "foundation/Keychain.h"

std::string installIdentifier() {
    auto& keychain = kit::Keychain::shared();
    std::string identifier = keychain.read(kKeychainService, kInstallIdentifierAccount);
    if (identifier.empty()) {
        identifier = newUUIDText();
        // An empty UUID text is returned without being written, so the next call tries again.
        if (!identifier.empty()) keychain.write(kKeychainService, kInstallIdentifierAccount, identifier);
    }
    return identifier;
}
