#pragma once

#include "app/model/listing/Listing.hpp"
#include "core/agenda/YearWindow.hpp"

#include <functional>
#include <memory>
#include <vector>

// The things of the year frieze, one row each, with their windows over the frieze's
// twelve months. The windows come from the engine once per listing, today and first
// day, and are kept for every drawing and scroll until one of those changes.
namespace norvalle {

class AppModel;
class YearTimeline;

struct YearRow {
    Entry entry;
    // Empty when the engine could not compute the thing's cycle.
    std::vector<YearWindow> windows;
};

class YearRows {
public:
    // What the rows were built for. The listing is held, so a newer one is always
    // another object.
    struct Key {
        std::shared_ptr<const Listing> listing;
        CalendarDate today;
        CalendarDate start;

        bool operator==(const Key&) const = default;
    };
    using WindowsOf = std::function<std::vector<YearWindow>(const Entry&)>;

    // Builds the rows of the listing's year list, in its order, when the key differs
    // from the one they were built for; tells whether it built them.
    bool update(Key key, const WindowsOf& windowsOf);

    const std::vector<YearRow>& rows() const { return rows_; }
    // How many times the rows were built.
    std::int64_t builds() const { return builds_; }

private:
    std::optional<Key> key_;
    std::int64_t builds_ = 0;
    std::vector<YearRow> rows_;
};

// The engine's windows of a thing over the timeline's twelve months; none when it
// refuses the thing.
YearRows::WindowsOf engineWindows(const AppModel& model, const YearTimeline& timeline);

} // namespace norvalle
