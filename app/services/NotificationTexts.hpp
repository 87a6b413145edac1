#pragma once

#include "app/services/NotificationText.hpp"
#include "app/services/NotificationWording.hpp"
#include "app/services/PersonNames.hpp"
#include "core/planners/NotificationRequest.hpp"

namespace norvalle {

// The title and body a planned notification shows: the title names the person or
// group of its profile, the body is the message's localised sentence; several things
// of the user's own are counted as theirs ("notif.groupForMe"). Missing or
// unreadable parameters give empty texts (a count of 0); an unknown message key
// gives the sentinel's text.
NotificationText renderNotification(const NotificationPlanner::Request& request,
                                    const PersonNames& names, const NotificationWording& wording);

} // namespace norvalle
