#pragma once

#include "app/services/NotificationText.hpp"
#include "core/planners/NotificationRequest.hpp"

#include <string>

namespace norvalle {

// A digest of everything a scheduled notification shows and carries: its fire time,
// texts, thread, kind and things. Each piece is length-prefixed before hashing, so two
// requests that differ in any of them never share a fingerprint, whatever their texts hold.
std::string notificationFingerprint(const NotificationPlanner::Request& request,
                                    const NotificationText& text);

} // namespace norvalle
