/*
 * Names for whom a thing is and turns that into text and back. The contact and group prefixes are
 * shared by text() and parse(), so what one writes the other reads. The JSON form is that same
 * text as a plain string.
 */
#include "core/planners/Recipient.hpp"

namespace norvalle {
namespace {

constexpr std::string_view contactPrefix = "contact.";
constexpr std::string_view groupPrefix = "group.";

} // namespace

std::string Recipient::text() const {
    switch (kind) {
    case Kind::contact:
        return std::string(contactPrefix) + id;
    case Kind::group:
        return std::string(groupPrefix) + id;
    case Kind::user:
        break;
    }
    return "user";
}

Recipient Recipient::parse(std::string_view text) {
    // Just the prefix is cut off, so the id may itself hold dots: "contact.a.b" gives the contact
    // "a.b".
    if (text.starts_with(contactPrefix)) {
        return contact(std::string(text.substr(contactPrefix.size())));
    }
    if (text.starts_with(groupPrefix)) {
        return group(std::string(text.substr(groupPrefix.size())));
    }
    return user();
}

Recipient recipient(const Tracker& tracker) {
    if (tracker.contactId) {
        return Recipient::contact(*tracker.contactId);
    }
    if (tracker.groupId) {
        return Recipient::group(*tracker.groupId);
    }
    return Recipient::user();
}

std::string profileId(const Tracker& tracker) {
    // A contact wins when both ids are set, the same precedence as in recipient().
    return tracker.contactId.value_or(tracker.groupId.value_or("me"));
}

JSONValue toJSON(const Recipient& recipient) {
    return JSONValue(recipient.text());
}

Recipient fromJSON(const JSONValue& json, std::type_identity<Recipient>) {
    return Recipient::parse(json.asString());
}

} // namespace norvalle
