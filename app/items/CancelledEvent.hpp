#pragma once

#include "app/presentation/LocaleTexts.hpp"
#include "app/services/AgendaEvent.hpp"

#include <QFont>
#include <QString>
#include <string>

// How every view of the agenda tells a calendar event its organiser called off: its title
// struck through, and "event.cancelled" in its tooltip and in what assistive technologies
// speak. `event` is the calendar event an item shows; none for a thing's item, which
// these leave as they are.
namespace norvalle {

bool showsCancelledEvent(const AgendaEvent* event);

// `label`, then ", " and "event.cancelled" for an event called off.
std::string spokenWithCancellation(const LocaleTexts& texts, const AgendaEvent* event,
                                   std::string label);
QString spokenWithCancellation(const LocaleTexts& texts, const AgendaEvent* event,
                               const QString& label);

// `help` with "event.cancelled" on a line of its own after it (alone when `help` is
// empty), for an event called off.
QString helpWithCancellation(const LocaleTexts& texts, const AgendaEvent* event,
                             const QString& help);

// `font` struck through for an event called off.
QFont fontWithCancellation(QFont font, const AgendaEvent* event);

} // namespace norvalle
