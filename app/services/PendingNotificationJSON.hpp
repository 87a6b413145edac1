#pragma once

#include "app/services/NotificationCenter.hpp"
#include "core/json/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

JSONValue toJSON(const PendingNotification& notification);
// "userInfo" must be an object; "sound" reads as true when missing.
PendingNotification fromJSON(const JSONValue& json, std::type_identity<PendingNotification>);

} // namespace norvalle
