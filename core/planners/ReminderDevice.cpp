/*
 * Picks the one device that delivers the reminders. The choice narrows in steps: no list, then the
 * user's choice, then the oldest phone, then the oldest device. The result depends on the contents
 * of the list and not on its order.
 */
#include "core/planners/ReminderDevice.hpp"

#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle::ReminderDevice {
namespace {

bool isPhone(const Member& member) {
    return std::find(phonePlatforms.begin(), phonePlatforms.end(), member.platform) !=
           phonePlatforms.end();
}

} // namespace

std::string notifyingDevice(const std::optional<std::string>& chosen,
                            const std::optional<std::vector<Member>>& members,
                            const std::string& thisDevice) {
    if (!members || members->empty()) {
        return thisDevice;
    }
    // A chosen id that is no longer in the list is passed over, and the age rule below decides
    // instead.
    if (chosen && std::any_of(members->begin(), members->end(),
                              [&](const Member& member) { return member.id == *chosen; })) {
        return *chosen;
    }
    std::vector<Member> byAge = *members;
    std::sort(byAge.begin(), byAge.end(), [](const Member& a, const Member& b) {
        // Equal stamps are settled by id, so devices holding the same list in a different order
        // still agree on one.
        return a.createdAt != b.createdAt ? a.createdAt < b.createdAt
                                          : text::canonicallyPrecedes(a.id, b.id);
    });
    const auto phone = std::find_if(byAge.begin(), byAge.end(), isPhone);
    // Front exists because an empty list has returned above.
    return phone != byAge.end() ? phone->id : byAge.front().id;
}

JSONValue toJSON(const Member& member) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", member.id);
    setMember(json, "platform", member.platform);
    setMember(json, "createdAt", member.createdAt);
    return json;
}

Member fromJSON(const JSONValue& json, std::type_identity<Member>) {
    return Member{requiredMember<std::string>(json, "id"),
                  requiredMember<std::string>(json, "platform"),
                  requiredMember<std::string>(json, "createdAt")};
}

} // namespace norvalle::ReminderDevice
