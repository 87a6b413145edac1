#include "app/pile/PileKeys.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/PileRows.hpp"
#include "core/agenda/Offers.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// The position after a step from `current` (none or unlisted: the first), clamped.
template <class Items, class Id>
std::size_t stepped(const Items& items, const std::optional<std::string>& current, int by, Id id) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return current && id(item) == *current;
    });
    if (found == items.end()) {
        return 0;
    }
    const auto at = static_cast<std::ptrdiff_t>(found - items.begin()) + by;
    return static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(items.size()) - 1));
}

bool step(AppModel& model, const LocaleTexts& texts, int by) {
    if (model.session().panelView() == PanelView::done) {
        const auto items = model.doneItems();
        if (items.empty()) {
            return false;
        }
        model.chooseDoneItem(
            items[stepped(items, model.currentDoneItemId(), by,
                          [](const PanelViews::DoneItem& item) { return item.id; })]);
        return true;
    }
    const auto ids = orderedIds(pileRows(model, texts));
    if (ids.empty()) {
        return false;
    }
    model.session().setChosenTrackerId(
        ids[stepped(ids, focusedTrackerId(model), by, [](const std::string& id) { return id; })]);
    return true;
}

} // namespace

bool pileKey(AppModel& model, const LocaleTexts& texts, int key) {
    switch (key) {
    case Qt::Key_Down:
        return step(model, texts, 1);
    case Qt::Key_Up:
        return step(model, texts, -1);
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const auto focused = focusedTrackerId(model);
        if (!focused) {
            return false;
        }
        model.session().setSelectedTrackerId(*focused);
        return true;
    }
    case Qt::Key_Space: {
        const auto entry = model.entry(focusedTrackerId(model));
        if (!entry || !Offers::make(entry->cycle(), entry->tracker().rule).bookmark) {
            return false;
        }
        model.toggleBookmark(entry->tracker().id);
        return true;
    }
    default:
        return false;
    }
}

} // namespace norvalle
