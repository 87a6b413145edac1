#pragma once

// UIDs written back as they were read. libical reads a bare carriage return inside a
// UID as part of it but leaves it out when it writes the UID, so an edit would change
// the event's UID. Private to the event files' implementation (keeps libical out of
// public headers).

#include <libical/ical.h>
#include <string>

namespace norvalle::ics {

// `written`, the text libical wrote for `component`, with each UID line whose value
// libical could not write as `component` holds it written again from that value.
std::string withUidsAsRead(icalcomponent* component, const std::string& written);

} // namespace norvalle::ics
