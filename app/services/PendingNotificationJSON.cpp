/*
 * Turns a pending notification into a JSON object and back, under member names that both
 * directions must share, since a renamed required member would make entries already on disk fail
 * to decode.
 */
#include "app/services/PendingNotificationJSON.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONCodec.hpp"

namespace norvalle {

JSONValue toJSON(const PendingNotification& notification) {
    auto json = JSONValue::object();
    setMember(json, "identifier", notification.identifier);
    setMember(json, "title", notification.title);
    setMember(json, "body", notification.body);
    setMember(json, "sound", notification.sound);
    setMember(json, "threadIdentifier", notification.threadIdentifier);
    setMember(json, "userInfo", notification.userInfo);
    setMember(json, "fireAt", notification.fireAt);
    return json;
}

// Throws rather than giving a half-filled notification; PendingNotificationFile::read catches that
// for each entry and goes on with the next.
PendingNotification fromJSON(const JSONValue& json, std::type_identity<PendingNotification>) {
    PendingNotification notification;
    notification.identifier = requiredMember<std::string>(json, "identifier");
    notification.title = requiredMember<std::string>(json, "title");
    notification.body = requiredMember<std::string>(json, "body");
    notification.sound = memberOr<bool>(json, "sound", true);
    notification.threadIdentifier = requiredMember<std::string>(json, "threadIdentifier");
    notification.userInfo = requiredMember<JSONValue>(json, "userInfo");
    // Read as a plain JSONValue, the member could still be a list or a number, so its kind is
    // checked before the notification is handed on.
    if (!notification.userInfo.isObject())
        throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch,
                                "userInfo: expected an object");
    notification.fireAt = requiredMember<LocalDateTime>(json, "fireAt");
    return notification;
}

} // namespace norvalle
