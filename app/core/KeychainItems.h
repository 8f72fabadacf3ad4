#pragma once
// The application's keychain service and the accounts of its own items.
inline constexpr const char* kKeychainService = "jp.vornainc.app.tavelin";
inline constexpr const char* kSessionTokenAccount = "UVConnection";
inline constexpr const char* kInstallIdentifierAccount = "jp.vornainc.app.keychain.tavelin.uuid";
