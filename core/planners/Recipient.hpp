#pragma once

#include "core/calendar/Tracker.hpp"
#include "core/json/JSONValue.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

namespace norvalle {

// For whom a thing is: a contact, a group, or the user.
struct Recipient {
    enum class Kind { contact, group, user };

    Kind kind = Kind::user;
    // The contact or group id; empty for the user.
    std::string id;

    static Recipient contact(std::string id) { return {Kind::contact, std::move(id)}; }
    static Recipient group(std::string id) { return {Kind::group, std::move(id)}; }
    static Recipient user() { return {Kind::user, ""}; }

    // "contact.<id>", "group.<id>" or "user".
    std::string text() const;
    // Any text that is not a contact or group text reads as the user.
    static Recipient parse(std::string_view text);

    bool operator==(const Recipient&) const = default;
};

// The contact when the thing has one, else its group, else the user.
Recipient recipient(const Tracker& tracker);

// The contact id, else the group id, else "me" for the user.
std::string profileId(const Tracker& tracker);

JSONValue toJSON(const Recipient& recipient);
Recipient fromJSON(const JSONValue& json, std::type_identity<Recipient>);

} // namespace norvalle

template <> struct std::hash<norvalle::Recipient> {
    std::size_t operator()(const norvalle::Recipient& recipient) const noexcept {
        return std::hash<std::string>{}(recipient.text());
    }
};
