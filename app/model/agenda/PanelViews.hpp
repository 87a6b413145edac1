#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/model/state/ModelEnums.hpp"

#include <optional>
#include <string>
#include <vector>

// The side panel's four lists: which of them hold a thing, where the panel turns to
// show the chosen thing, and which done item of it is current.
namespace norvalle::PanelViews {

// A completion the done view lists, with its thing.
struct DoneItem {
    std::string id;
    Entry entry;
    CalendarDate day;
    bool isPresumed = false;

    bool operator==(const DoneItem&) const = default;
};

// The listing's done times of listed things, in order.
std::vector<DoneItem> doneItems(const Listing& listing);

// The views, in case order, whose list holds the thing.
std::vector<PanelView> containing(const std::string& trackerId, const Listing& listing,
                                  const std::vector<DoneItem>& doneItems);

// The views that hold the chosen thing when the current view does not; else none.
std::vector<PanelView> elsewhere(const std::vector<PanelView>& holding, PanelView current);

// The localisation key of the sentence that points to the other views holding the chosen
// thing: "already placed elsewhere" only when one of them is the planned view, whose
// things have a day in the agenda; else that it is in another list.
std::string_view elsewhereSentenceKey(const std::vector<PanelView>& views);

// The view to turn to so that the chosen thing shows: done when a done slot is
// selected and done holds it, else the first other view that holds it, else done;
// none when the current view holds it or none does.
std::optional<PanelView> forChosen(const std::vector<PanelView>& holding, PanelView current,
                                   bool doneSlotSelected);

// Where revealing a thing turns the panel: like forChosen, except that a thing only
// in the done list leaves the panel where it is (unless a done slot is selected), and
// a current view other than done that holds it stays.
std::optional<PanelView> revealed(const std::vector<PanelView>& holding, PanelView current,
                                  bool doneSlotSelected);

// The chosen thing's current done item: the selected done slot, else the chosen done
// item, else its first; none when it has no done item.
std::optional<std::string> currentDoneItemId(const std::string& chosenTrackerId,
                                             const std::vector<DoneItem>& doneItems,
                                             const std::optional<std::string>& selectedDoneId,
                                             const std::optional<std::string>& chosenDoneItemId);

} // namespace norvalle::PanelViews

namespace norvalle::PanelViews {

// The localisation keys of a view's title and hint.
std::string_view titleKey(PanelView view);
std::string_view hintKey(PanelView view);

} // namespace norvalle::PanelViews
