/*
 * Turns the panel's current view into a flat list of keyed rows, and answers which thing is
 * focused and where to scroll. The card views all end in one helper that chooses between the full
 * and the folded card, while the done view is grouped by month. Each call reads the model afresh
 * and keeps no state of its own, so two results can be compared row by row. The rows hold their
 * entries by shared pointer and can outlive the call.
 */
#include "app/pile/PileRows.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "core/base/SharedValueEquality.hpp"

#include <algorithm>
#include <map>

namespace norvalle {
namespace {

PileRow textRow(PileRow::Kind kind, std::string key, std::string text, bool isFirst = false) {
    PileRow row;
    row.kind = kind;
    row.key = std::move(key);
    row.text = std::move(text);
    row.isFirst = isFirst;
    return row;
}

void addCard(std::vector<PileRow>& rows, std::shared_ptr<const Entry> entry,
             const std::optional<std::string>& focus) {
    PileRow row;
    // An absent focus equals no id, so without one each card is folded.
    row.kind = entry->tracker().id == focus ? PileRow::Kind::focusCard : PileRow::Kind::card;
    row.key = entry->tracker().id;
    // Moved last, because the kind and the key are read through the same pointer.
    row.entry = std::move(entry);
    rows.push_back(std::move(row));
}

// The listed things' cards, sharing their entries with the listing: a view lists
// thousands of them.
void addListedCards(std::vector<PileRow>& rows, const std::shared_ptr<const Listing>& listing,
                    const std::vector<std::string>& trackerIds,
                    const std::optional<std::string>& focus) {
    // An upper bound: ids the listing has no entry for add no row.
    rows.reserve(rows.size() + trackerIds.size());
    // The pointer made here refers to the entry but shares ownership of the whole listing, so a
    // row keeps the listing alive and copies no entry.
    for (const std::string& id : trackerIds)
        if (const Entry* entry = listing->entry(id))
            addCard(rows, std::shared_ptr<const Entry>(listing, entry), focus);
}

// Completions grouped by month, newest month first, each keeping the model's order.
void addDoneRows(std::vector<PileRow>& rows, const std::vector<PanelViews::DoneItem>& items,
                 const LocaleTexts& texts) {
    if (items.empty()) {
        rows.push_back(
            textRow(PileRow::Kind::note, "note", texts.phrases().text("pile.doneEmpty")));
        return;
    }
    // Holds pointers into `items`, which must stay unchanged until the rows are built. The
    // descending order of the keys puts the newest month on top.
    std::map<std::int64_t, std::vector<const PanelViews::DoneItem*>, std::greater<>> months;
    for (const auto& item : items) {
        // One number per month that grows across years: December 2025 gives 2025 * 12 + 12 =
        // 24312, January 2026 gives 24313.
        months[item.day.year() * 12 + item.day.month()].push_back(&item);
    }
    bool first = true;
    for (const auto& [month, group] : months) {
        // Any day of the group would do, as only its month is titled; it serves as both ends of
        // the range.
        const CalendarDate day = group.front()->day;
        rows.push_back(textRow(PileRow::Kind::sectionTitle, "month-" + std::to_string(month),
                               texts.dates().monthRangeText(day, day), first));
        first = false;
        for (const auto* item : group) {
            PileRow row;
            row.kind = PileRow::Kind::done;
            row.key = item->id;
            // The row gets its own copies, so it does not depend on `items` after the return.
            row.entry = std::make_shared<const Entry>(item->entry);
            row.doneItem = std::make_shared<const PanelViews::DoneItem>(*item);
            rows.push_back(std::move(row));
        }
    }
}

} // namespace

std::vector<PileRow> pileRows(const AppModel& model, const LocaleTexts& texts) {
    std::vector<PileRow> rows;
    // A book still read may be full: neither its empty pile nor an offer shows yet.
    if (model.isReadingBook()) {
        return rows;
    }
    if (model.backupOfferNext()) {
        rows.push_back(textRow(PileRow::Kind::backupOffer, "backup", {}));
    }
    const auto focus = model.pileFocusTrackerId();
    const auto listing = model.listing();
    const Phrases& phrases = texts.phrases();
    switch (model.session().panelView()) {
    case PanelView::toPlace: {
        // Counted after the backup offer: with the offer shown this is 1, and a size still 1 after
        // adding the cards means an empty pile.
        const std::size_t before = rows.size();
        addListedCards(rows, listing, listing->lists.moment, focus);
        if (rows.size() == before) {
            rows.push_back(textRow(PileRow::Kind::emptyPile, "empty", {}));
        }
        break;
    }
    case PanelView::planned: {
        const std::size_t before = rows.size();
        addListedCards(rows, listing, listing->lists.planned, focus);
        if (rows.size() == before) {
            rows.push_back(textRow(PileRow::Kind::note, "note", phrases.text("pile.plannedEmpty")));
        }
        break;
    }
    case PanelView::estimated: {
        // Held by value, since the entries are moved out of the sections below.
        auto sections = model.pileSections();
        if (sections.empty()) {
            rows.push_back(textRow(PileRow::Kind::note, "note", phrases.text("pile.futureEmpty")));
        }
        for (std::size_t i = 0; i < sections.size(); ++i) {
            // The first title is marked by its place among the sections, even when the backup
            // offer stands above it.
            rows.push_back(textRow(PileRow::Kind::sectionTitle, "section-" + sections[i].id,
                                   sections[i].title, i == 0));
            for (Entry& entry : sections[i].entries)
                addCard(rows, std::make_shared<const Entry>(std::move(entry)), focus);
        }
        break;
    }
    case PanelView::done:
        addDoneRows(rows, model.doneItems(), texts);
        break;
    }
    return rows;
}

bool PileRow::operator==(const PileRow& other) const {
    // Kind and key are compared first, so rows of different things differ before their entries are
    // looked at.
    return kind == other.kind && key == other.key && sameSharedValue(entry, other.entry) &&
           sameSharedValue(doneItem, other.doneItem) && text == other.text &&
           isFirst == other.isFirst;
}

std::vector<std::string> orderedIds(const std::vector<PileRow>& rows) {
    std::vector<std::string> ids;
    for (const PileRow& row : rows) {
        // Done rows hold an entry too, but their key is a completion's id, not a thing's.
        if (row.kind == PileRow::Kind::card || row.kind == PileRow::Kind::focusCard) {
            ids.push_back(row.key);
        }
    }
    return ids;
}

std::optional<std::string> focusedTrackerId(const AppModel& model) {
    const auto focus = model.pileFocusTrackerId();
    const auto candidate =
        model.session().chosenTrackerId() ? model.session().chosenTrackerId() : focus;
    if (!candidate) {
        return std::nullopt;
    }
    // A thing chosen in one view stays chosen when the panel turns to another. If that view does
    // not list it, the focus thing takes its place.
    const auto views = model.panelViews(*candidate);
    if (std::find(views.begin(), views.end(), model.session().panelView()) != views.end()) {
        return candidate;
    }
    return focus;
}

std::optional<std::string> scrollTarget(const AppModel& model) {
    if (model.session().panelView() == PanelView::done) {
        return model.currentDoneItemId();
    }
    return model.session().chosenTrackerId();
}

} // namespace norvalle
