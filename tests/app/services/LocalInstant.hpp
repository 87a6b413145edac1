#pragma once

// The instant an ISO date-time text ("2025-03-10T09:30:00") names, read in the machine's
// own zone where the text carries no offset.

#include "app/clock/Instant.hpp"

#include <QDateTime>

namespace norvalle {

inline Instant at(const char* text) {
    return instantFromSeconds(QDateTime::fromString(text, Qt::ISODate).toSecsSinceEpoch());
}

} // namespace norvalle
