#pragma once

#include "core/agenda/AgendaBand.hpp"
#include "core/base/SharedValueEquality.hpp"
#include "core/calendar/Tracker.hpp"

#include <memory>
#include <string>

// One thing's band over the shown days of the week grid or the month grid: the thing
// and the band the agenda composition made for it, whose fields it carries.
namespace norvalle {

struct GridBand {
    // A band of no thing, for a view that has none yet.
    GridBand() : GridBand(Tracker{}, AgendaBand{}) {}
    // The thing shared with the listing it was read from: a week of thousands of bands
    // copies no thing.
    GridBand(std::shared_ptr<const Tracker> thing, AgendaBand source)
        : thing(std::move(thing)), source(std::move(source)) {}
    // A thing of its own.
    GridBand(Tracker thing, AgendaBand source)
        : GridBand(std::make_shared<const Tracker>(std::move(thing)), std::move(source)) {}

    std::shared_ptr<const Tracker> thing;
    AgendaBand source;

    const Tracker& tracker() const { return *thing; }

    // The thing's id, and "-" with the projected due day on a projected band.
    std::string id() const { return source.key(); }
    std::int64_t row() const { return source.row; }

    bool operator==(const GridBand& other) const {
        return source == other.source && sameSharedValue(thing, other.thing);
    }
};

} // namespace norvalle
