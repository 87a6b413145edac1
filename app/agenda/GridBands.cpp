// The bands of a span of days, from the listing through the agenda composition.
#include "app/agenda/GridBands.hpp"

#include "app/model/AppModel.hpp"
#include "core/agenda/AgendaBands.hpp"

namespace norvalle {

// Turns the model's listing into the engine's input, and the engine's bands back into bands that
// carry their things. gridBands runs the whole path: it takes the listing, has bandThings pair the
// entries with their windows, lets the engine compose by variant, and hands the result to
// weekGridBands. The band things hold plain pointers into the listing, so it must outlive them.
std::vector<Engine::BandThing> bandThings(const AppModel& model, const Listing& listing,
                                          CalendarDate until) {
    std::vector<const Tracker*> trackers;
    trackers.reserve(listing.entries.size());
    for (const Entry& entry : listing.entries)
        trackers.push_back(&entry.tracker());
    std::vector<std::vector<ProjectedWindow>> windows = model.projectedWindows(trackers, until);
    std::vector<Engine::BandThing> things;
    things.reserve(trackers.size());
    for (std::size_t index = 0; index < trackers.size(); ++index) {
        // The index ties three lists together: trackers follow the entries' order, and
        // windows[index] is taken as the windows of the tracker at that place.
        const Entry& entry = listing.entries[index];
        things.push_back({&entry.tracker(), &entry.cycle(), std::move(windows[index])});
    }
    return things;
}

std::vector<GridBand> weekGridBands(const AppModel& model, const std::vector<AgendaBand>& bands) {
    const std::shared_ptr<const Listing> listing = model.listing();
    std::vector<GridBand> result;
    result.reserve(bands.size());
    for (const AgendaBand& band : bands) {
        // The shared pointer made here points at the tracker but owns the listing, so a band kept
        // after a refresh keeps its whole listing alive and copies no thing.
        if (const Entry* entry = listing->entry(band.trackerId))
            result.emplace_back(std::shared_ptr<const Tracker>(listing, &entry->tracker()), band);
    }
    return result;
}

std::vector<GridBand> gridBands(const AppModel& model, std::optional<CalendarDate> first,
                                std::optional<CalendarDate> last,
                                std::optional<CalendarDate> anchor, BandVariant variant) {
    if (!first || !last || !anchor)
        return {};
    // Held until the function returns, because the things passed to the engine point into it.
    const std::shared_ptr<const Listing> listing = model.listing();
    const std::vector<Engine::BandThing> things = bandThings(model, *listing, *last);
    const std::vector<std::string>& bandIds = listing->lists.bands;
    const CalendarDate today = model.today();
    const std::vector<AgendaBand> bands =
        variant == BandVariant::week
            ? Engine::bands(things, bandIds, today, *first, *last, *anchor)
            : Engine::bandRows(things, bandIds, today, *first, *last, *anchor);
    return weekGridBands(model, bands);
}

} // namespace norvalle
