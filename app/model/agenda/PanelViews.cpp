/*
 * Answers which of the panel's views hold a thing and where the panel should turn. `doneItems`
 * pairs completions with their entries, `containing` uses them to list the holding views, and that
 * list feeds `elsewhere`, `forChosen` and `revealed`, which weigh it against the current view.
 * Nothing is kept between calls, so the caller must pass values taken from the same listing.
 */
#include "app/model/agenda/PanelViews.hpp"

#include <algorithm>

namespace norvalle::PanelViews {
namespace {

bool holds(const std::vector<PanelView>& views, PanelView view) {
    return std::find(views.begin(), views.end(), view) != views.end();
}

bool listHolds(const std::vector<std::string>& ids, const std::string& trackerId) {
    return std::find(ids.begin(), ids.end(), trackerId) != ids.end();
}

// Passes over the done view, so that callers can treat it as a last resort or refuse it.
std::optional<PanelView> firstNotDone(const std::vector<PanelView>& views) {
    for (PanelView view : views)
        if (view != PanelView::done)
            return view;
    return std::nullopt;
}

} // namespace

// A completion whose thing has no entry in the listing is skipped; a thing completed twice gives
// two items.
std::vector<DoneItem> doneItems(const Listing& listing) {
    std::vector<DoneItem> items;
    for (const DoneTime& done : listing.lists.done)
        if (const Entry* entry = listing.entry(done.trackerId))
            items.push_back({done.id, *entry, done.day, done.isPresumed});
    return items;
}

// The order in which views are added is also the order of preference: `firstNotDone` takes the
// first of them, so to-place comes before planned and planned before estimated.
std::vector<PanelView> containing(const std::string& trackerId, const Listing& listing,
                                  const std::vector<DoneItem>& doneItems) {
    std::vector<PanelView> views;
    // Asks the items and not the listing's done times, so a completion without an entry does not
    // make the done view count.
    if (std::any_of(doneItems.begin(), doneItems.end(),
                    [&](const DoneItem& item) { return item.entry.tracker().id == trackerId; }))
        views.push_back(PanelView::done);
    if (listHolds(listing.lists.moment, trackerId))
        views.push_back(PanelView::toPlace);
    if (listHolds(listing.lists.planned, trackerId))
        views.push_back(PanelView::planned);
    if (listHolds(listing.lists.estimated, trackerId))
        views.push_back(PanelView::estimated);
    return views;
}

std::vector<PanelView> elsewhere(const std::vector<PanelView>& holding, PanelView current) {
    if (holds(holding, current))
        return {};
    return holding;
}

std::string_view elsewhereSentenceKey(const std::vector<PanelView>& views) {
    return holds(views, PanelView::planned) ? "pile.elsewhere" : "pile.elsewhereListed";
}

std::optional<PanelView> forChosen(const std::vector<PanelView>& holding, PanelView current,
                                   bool doneSlotSelected) {
    if (holds(holding, current))
        return std::nullopt;
    if (doneSlotSelected && holds(holding, PanelView::done))
        return PanelView::done;
    if (holding.empty())
        return std::nullopt;
    // Held by done and planned with to-place current, the thing turns the panel to planned; held
    // by done alone, it turns it to done.
    return firstNotDone(holding).value_or(PanelView::done);
}

std::optional<PanelView> revealed(const std::vector<PanelView>& holding, PanelView current,
                                  bool doneSlotSelected) {
    // Tested before the current view, unlike in `forChosen`: with a done slot selected, a thing
    // held by done and planned turns the panel from planned to done.
    if (doneSlotSelected && holds(holding, PanelView::done))
        return current == PanelView::done ? std::nullopt : std::optional(PanelView::done);
    if (holding.empty())
        return std::nullopt;
    // A current done view does not end the search: a thing held by done and planned turns the
    // panel from done to planned.
    if (holds(holding, current) && current != PanelView::done)
        return std::nullopt;
    // None when only done holds the thing, and the panel then stays where it is.
    const std::optional<PanelView> target = firstNotDone(holding);
    return target == current ? std::nullopt : target;
}

std::optional<std::string> currentDoneItemId(const std::string& chosenTrackerId,
                                             const std::vector<DoneItem>& doneItems,
                                             const std::optional<std::string>& selectedDoneId,
                                             const std::optional<std::string>& chosenDoneItemId) {
    // Pointers into `doneItems`, used only within this call.
    std::vector<const DoneItem*> own;
    for (const DoneItem& item : doneItems)
        if (item.entry.tracker().id == chosenTrackerId)
            own.push_back(&item);
    // An id counts only when it belongs to one of the chosen thing's items, so a selection left
    // over from another thing is passed over.
    auto among = [&](const std::optional<std::string>& id) {
        return id && std::any_of(own.begin(), own.end(),
                                 [&](const DoneItem* item) { return item->id == *id; });
    };
    if (among(selectedDoneId))
        return selectedDoneId;
    if (among(chosenDoneItemId))
        return chosenDoneItemId;
    if (own.empty())
        return std::nullopt;
    return own.front()->id;
}

} // namespace norvalle::PanelViews

namespace norvalle::PanelViews {

std::string_view titleKey(PanelView view) {
    switch (view) {
    case PanelView::done:
        return "pile.viewDone";
    case PanelView::toPlace:
        return "pile.title";
    case PanelView::planned:
        return "pile.viewPlanned";
    // Leaves the switch for the last return, so the function gives a key on every path.
    case PanelView::estimated:
        break;
    }
    return "pile.viewEstimated";
}

std::string_view hintKey(PanelView view) {
    switch (view) {
    case PanelView::done:
        return "pile.hint.done";
    case PanelView::toPlace:
        return "pile.hint.moment";
    case PanelView::planned:
        return "pile.hint.planned";
    case PanelView::estimated:
        break;
    }
    return "pile.hint.estimated";
}

} // namespace norvalle::PanelViews
