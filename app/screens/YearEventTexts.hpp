#pragma once

#include "app/model/agenda/YearEvents.hpp"
#include "app/presentation/LocaleTexts.hpp"

#include <QString>

// What the year frieze says of a long calendar event beside its capsule.
namespace norvalle {

// The title as shown: "agenda.busy" while titles are masked.
QString yearEventTitle(const LocaleTexts& texts, const YearEvent& event, bool masked);

// The help text over the capsule, the title then " · " and the short days it spans (and
// "event.cancelled" below for an event called off), as rich text with the title
// escaped: a title that looks like markup reads as typed.
QString yearEventToolTip(const LocaleTexts& texts, const QString& title, const YearEvent& event);

// The capsule's accessible name: the title, ", " and the long days it spans.
QString yearEventAccessibleName(const LocaleTexts& texts, const QString& title,
                                const YearEvent& event);

} // namespace norvalle
