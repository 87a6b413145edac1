/*
 * Chooses the name under which a profile's notifications appear and converts that choice to and
 * from JSON. The kind tells the reader how to take the value: as a name to show, as an id to look
 * up, or as nothing at all.
 */
#include "core/planners/NotificationTitle.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace norvalle {
namespace {

// The order has to match Kind, because the enum value serves as the index when writing and the
// index becomes the enum value when reading: "group" is at 2, as is Kind::group.
constexpr std::array<std::string_view, 4> kindTexts = {"firstName", "fullName", "group", "none"};

} // namespace

NotificationTitle NotificationTitle::make(const std::optional<std::string>& profileId,
                                          const std::vector<Contact>& contacts) {
    if (!profileId || *profileId == "me") {
        return {Kind::none, ""};
    }
    const auto contact = std::find_if(contacts.begin(), contacts.end(),
                                      [&](const Contact& c) { return c.id == *profileId; });
    if (contact == contacts.end()) {
        // An id without a contact is taken for a group id; no group list is consulted.
        return {Kind::group, *profileId};
    }
    if (contact->firstName.empty()) {
        return {Kind::fullName, *profileId};
    }
    return {Kind::firstName, contact->firstName};
}

JSONValue toJSON(const NotificationTitle& title) {
    JSONValue json = JSONValue::object();
    setMember(json, "kind", std::string(kindTexts[static_cast<std::size_t>(title.kind)]));
    if (title.kind != NotificationTitle::Kind::none) {
        setMember(json, "value", title.value);
    }
    return json;
}

NotificationTitle fromJSON(const JSONValue& json, std::type_identity<NotificationTitle>) {
    const std::string kind = requiredMember<std::string>(json, "kind");
    const auto found = std::find(kindTexts.begin(), kindTexts.end(), kind);
    const auto titleKind = found == kindTexts.end()
                               ? NotificationTitle::Kind::none
                               : static_cast<NotificationTitle::Kind>(found - kindTexts.begin());
    // Covers both a written "none" and an unknown kind, and drops any value that came with them.
    if (titleKind == NotificationTitle::Kind::none) {
        return {titleKind, ""};
    }
    return {titleKind, memberOr<std::string>(json, "value", "")};
}

} // namespace norvalle
