#pragma once

#include <optional>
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

    virtual std::optional<std::string> readKeychainItem(const std::string& account) = 0;
    // True when the item now holds the text; writing again replaces the one item.
    virtual bool writeKeychainItem(const std::string& text, const std::string& account) = 0;
    virtual void deleteKeychainItem(const std::string& account) = 0;
};

} // namespace norvalle
