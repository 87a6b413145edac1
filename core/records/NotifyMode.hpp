#pragma once

#include "core/json/JSONValue.hpp"

#include <optional>
#include <string_view>
#include <type_traits>

namespace norvalle::NotificationPlanner {

// How reminders for one person are delivered.
enum class NotifyMode { individual, digest, off };

std::string_view rawText(NotifyMode mode);
std::optional<NotifyMode> notifyModeFromRawText(std::string_view text);

JSONValue toJSON(NotifyMode mode);
// Throws JSONDecodingError (dataCorrupted) for any text but the three raw texts.
NotifyMode fromJSON(const JSONValue& json, std::type_identity<NotifyMode>);

} // namespace norvalle::NotificationPlanner
