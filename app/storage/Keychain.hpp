#pragma once

#include <optional>
#include <stop_token>
#include <string>

namespace norvalle {

// The secrets of the cloud session (the session token and the sign-in code), one item
// per account name under the service "com.oxbendworks.norvalle.cloud". No operation
// reports a reason: a failed read gives none, a failed write false, a failed delete nothing.
class Keychain {
public:
    static constexpr const char* service = "com.oxbendworks.norvalle.cloud";
    static constexpr const char* label = "Norvalle";

    virtual ~Keychain() = default;

    // What a read that tells a silent keychain apart found.
    struct Lookup {
        // False when the keychain gave no answer: it failed, or `stop` came first.
        bool answered = false;
        // The item's text; none when there is no such item.
        std::optional<std::string> text;
    };

    virtual std::optional<std::string> readKeychainItem(const std::string& account) = 0;
    // As readKeychainItem, but gives up as soon as `stop` is requested.
    virtual Lookup lookUpKeychainItem(const std::string& account, std::stop_token stop) = 0;
    // True when the item now holds the text; writing again replaces the one item.
    virtual bool writeKeychainItem(const std::string& text, const std::string& account) = 0;
    virtual void deleteKeychainItem(const std::string& account) = 0;
};

} // namespace norvalle
