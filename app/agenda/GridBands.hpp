#pragma once

#include "app/agenda/GridBand.hpp"
#include "core/agenda/BandThing.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <optional>
#include <vector>

// The bands of a span of days: what the agenda composition makes of the listing's
// things and their windows to come, paired with the things.
namespace norvalle {

class AppModel;
struct Listing;

// The week grid lays its bands itself; the month grid takes them with rows packed
// for the span.
enum class BandVariant { week, month };

// One band thing per entry of `listing`, the model's, in its order, with its windows
// to come up to `until`. They read the entries where `listing` holds them.
std::vector<Engine::BandThing> bandThings(const AppModel& model, const Listing& listing,
                                          CalendarDate until);

// The bands whose thing is listed, in the bands' order, each with the thing of the
// first entry of its id; bands of things no longer listed are dropped.
std::vector<GridBand> weekGridBands(const AppModel& model, const std::vector<AgendaBand>& bands);

// The bands from `first` to `last`, columns counted from `anchor`; none when a day is
// missing.
std::vector<GridBand> gridBands(const AppModel& model, std::optional<CalendarDate> first,
                                std::optional<CalendarDate> last,
                                std::optional<CalendarDate> anchor, BandVariant variant);

} // namespace norvalle
