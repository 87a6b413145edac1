#pragma once

#include "app/model/agenda/PanelViews.hpp"
#include "app/presentation/LocaleTexts.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the side panel lists in its current view, row by row, each row keyed as the
// panel updates and scrolls by it: a thing by its id, a completion by its done item's
// id, a title or note by what it titles.
namespace norvalle {

class AppModel;

struct PileRow {
    enum class Kind {
        backupOffer,  // the backup offer card, first in every view while it is due
        emptyPile,    // the to-place view without things
        note,         // "pile.plannedEmpty", "pile.futureEmpty", "pile.doneEmpty"
        sectionTitle, // an estimated group's title, a month's title in the done view
        focusCard,    // the full card of the pile's focus thing
        card,         // the folded card of any other thing
        done,         // a completion
        header,       // the view's hint, scrolling with the list at accessibility sizes
    };

    Kind kind = Kind::note;
    std::string key;
    // The thing of a card or a completion; a card's is shared with the listing, which
    // holds thousands.
    std::shared_ptr<const Entry> entry;
    // The completion of a done row; held apart, so that the many rows of cards stay small.
    std::shared_ptr<const PanelViews::DoneItem> doneItem;
    // The text of a note or a title.
    std::string text;
    // A title that is the first of its list (less room above it).
    bool isFirst = false;

    // Rows are equal when what they show is, wherever their entries are held.
    bool operator==(const PileRow& other) const;
};

// The rows of the panel's current view, read from the model now.
std::vector<PileRow> pileRows(const AppModel& model, const LocaleTexts& texts);

// The ids of the things the rows list, in their order (none in the done view).
std::vector<std::string> orderedIds(const std::vector<PileRow>& rows);

// The thing Return and Space act on: the chosen thing (else the pile's focus thing) when
// the current view lists it, else the pile's focus thing.
std::optional<std::string> focusedTrackerId(const AppModel& model);

// Where the panel scrolls: the current done item in the done view, else the chosen thing.
std::optional<std::string> scrollTarget(const AppModel& model);

} // namespace norvalle
