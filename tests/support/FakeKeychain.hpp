#pragma once

#include "app/storage/Keychain.hpp"

#include <map>

namespace norvalle {

// A keychain in memory. `failing` makes every operation fail as a locked keychain would.
class FakeKeychain : public Keychain {
public:
    std::map<std::string, std::string> items;
    bool failing = false;

    std::optional<std::string> readKeychainItem(const std::string& account) override {
        auto found = items.find(account);
        if (failing || found == items.end())
            return std::nullopt;
        return found->second;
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
