#pragma once

#include "app/clock/WallTime.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "core/agenda/PanelDrop.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <optional>
#include <string>

namespace norvalle {

// The toast after a completion: "“Oil change” done on Sat, Jan 4." with the time when
// one is given ("toast.doneOnAt"), else without ("toast.doneOn"). The title is put in
// as typed; a title ending with a full stop is not followed by a second one.
std::string doneOnToastText(const LocaleTexts& texts, const std::string& title, CalendarDate day,
                            const std::optional<std::string>& time);

// When a drop on the week grid puts the thing: the short day alone, or the day and the
// time ("drop.when").
std::string dropWhenText(const LocaleTexts& texts, CalendarDate day,
                         const std::optional<WallTime>& time);

// The label of a drop target on the side panel.
std::string panelDropLabel(const LocaleTexts& texts, PanelDrop drop);

} // namespace norvalle
