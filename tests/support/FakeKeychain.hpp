#pragma once

#include "app/storage/Keychain.hpp"

#include <map>

namespace norvalle {

// A keychain in memory. `failing` makes every operation fail as a locked keychain would;
// `silent` makes lookups give no answer, as a keyring that never replies does once the
// caller gives up.
class FakeKeychain : public Keychain {
public:
    std::map<std::string, std::string> items;
    bool failing = false;
    bool silent = false;

    std::optional<std::string> readKeychainItem(const std::string& account) override {
        auto found = items.find(account);
        if (failing || found == items.end())
            return std::nullopt;
        return found->second;
    }
    Lookup lookUpKeychainItem(const std::string& account, std::stop_token) override {
        if (silent || failing)
            return Lookup{};
        return Lookup{true, readKeychainItem(account)};
    }
    bool writeKeychainItem(const std::string& text, const std::string& account) override {
        if (failing)
            return false;
        items[account] = text;
        return true;
    }
    void deleteKeychainItem(const std::string& account) override {
        if (!failing)
            items.erase(account);
    }
};

} // namespace norvalle
