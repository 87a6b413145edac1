#pragma once

#include "app/storage/Keychain.hpp"

namespace norvalle {

// The keychain in the desktop's Secret Service (GNOME Keyring, KWallet) through
// libsecret. Items carry the attributes "service" and "account". Without a secret
// service every read gives none and every write fails: there is no clear-text fallback.
class SecretServiceKeychain : public Keychain {
public:
    std::optional<std::string> readKeychainItem(const std::string& account) override;
    Lookup lookUpKeychainItem(const std::string& account, std::stop_token stop) override;
    bool writeKeychainItem(const std::string& text, const std::string& account) override;
    void deleteKeychainItem(const std::string& account) override;
};

} // namespace norvalle
