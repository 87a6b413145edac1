#pragma once

#include "core/json/JSONValue.hpp"
#include "core/records/Contact.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// The name under which the notifications of one profile are shown.
struct NotificationTitle {
    enum class Kind {
        // A known contact with a first name; value is that name.
        firstName,
        // A known contact without a first name; value is the contact id.
        fullName,
        // Not a known contact; value is the group id.
        group,
        // The user's own things; no value.
        none,
    };

    Kind kind = Kind::none;
    std::string value;

    // The profile id "me" or none is the user; otherwise the first contact with
    // that id decides.
    static NotificationTitle make(const std::optional<std::string>& profileId,
                                  const std::vector<Contact>& contacts);

    bool operator==(const NotificationTitle&) const = default;
};

JSONValue toJSON(const NotificationTitle& title);
// An unknown kind reads as none and a missing value as the empty text.
NotificationTitle fromJSON(const JSONValue& json, std::type_identity<NotificationTitle>);

} // namespace norvalle
