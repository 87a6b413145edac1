// The year frieze's rows and their windows.
#include "app/screens/YearRows.hpp"

#include "app/model/AppModel.hpp"
#include "app/screens/YearTimeline.hpp"
#include "core/base/CoreError.hpp"
#include "core/calendar/EngineError.hpp"

namespace norvalle {

// Rebuilds the rows only when the key changes, calling the given function once per entry found.
// Ids without an entry are skipped, and a null listing leaves no rows.
bool YearRows::update(Key key, const WindowsOf& windowsOf) {
    if (key_ == key)
        return false;
    rows_.clear();
    if (key.listing) {
        rows_.reserve(key.listing->lists.year.size());
        for (const std::string& id : key.listing->lists.year)
            if (const Entry* entry = key.listing->entry(id))
                rows_.push_back({*entry, windowsOf(*entry)});
    }
    // Moved only now, because the loop above still reads the key's listing.
    key_ = std::move(key);
    ++builds_;
    return true;
}

YearRows::WindowsOf engineWindows(const AppModel& model, const YearTimeline& timeline) {
    // The model is held by reference and must outlive the returned function; the dates are copies,
    // so the timeline need not.
    return [&model, start = timeline.start(), end = timeline.end()](const Entry& entry) {
        try {
            return YearWindow::windows(model.engineInput(entry.tracker()), start, end);
        } catch (const EngineError&) {
            // The row is drawn without bands.
        } catch (const CoreError&) {
        }
        return std::vector<YearWindow>();
    };
}

} // namespace norvalle
