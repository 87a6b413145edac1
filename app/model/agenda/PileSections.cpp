/*
 * Groups the estimated things by how soon they come back and picks the thing the pile focuses on.
 * `sections` builds the groups, `estimatedEntries` joins them into one list, and `focus` takes
 * such a list for the estimated view. Ids are resolved through the listing, and one without an
 * entry is neither shown nor focused.
 */
#include "app/model/agenda/PileSections.hpp"

#include <algorithm>
#include <set>

namespace norvalle::PileSections {
namespace {

// Keeps the order of the ids, so each section follows its coming list.
std::vector<Entry> entriesOf(const Listing& listing, const std::vector<std::string>& ids) {
    std::vector<Entry> entries;
    for (const std::string& id : ids)
        if (const Entry* entry = listing.entry(id))
            entries.push_back(*entry);
    return entries;
}

bool lists(const std::vector<Entry>& entries, const std::string& trackerId) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return entry.tracker().id == trackerId; });
}

} // namespace

std::vector<EstimatedGroup> sections(const Listing& listing, const Phrases& phrases) {
    const Lists& lists = listing.lists;
    // A set, as every id of the three coming lists is looked up in it.
    const std::set<std::string> estimated(lists.estimated.begin(), lists.estimated.end());
    // The rows' order is the order of the sections. Each row refers to a list inside `listing` and
    // copies nothing.
    const struct {
        const char* id;
        const char* titleKey;
        const std::vector<std::string>& coming;
    } table[] = {{"soon", "pile.soon", lists.coming.soon},
                 {"quarter", "todo.group.quarter", lists.coming.quarter},
                 {"later", "todo.group.later", lists.coming.later}};
    std::vector<EstimatedGroup> groups;
    for (const auto& section : table) {
        std::vector<std::string> ids;
        std::copy_if(section.coming.begin(), section.coming.end(), std::back_inserter(ids),
                     [&](const std::string& id) { return estimated.contains(id); });
        std::vector<Entry> entries = entriesOf(listing, ids);
        // Tested after both filters. If soon lists a, b and c, only b and c are estimated and c
        // has no entry, the section holds b; without b it would be left out.
        if (!entries.empty())
            groups.push_back({section.id, phrases.text(section.titleKey), std::move(entries)});
    }
    return groups;
}

std::vector<Entry> estimatedEntries(const std::vector<EstimatedGroup>& sections) {
    std::vector<Entry> entries;
    for (const EstimatedGroup& section : sections)
        entries.insert(entries.end(), section.entries.begin(), section.entries.end());
    return entries;
}

std::optional<std::string> focus(PanelView view, const Listing& listing,
                                 const std::vector<Entry>& estimated,
                                 const std::optional<std::string>& chosenTrackerId,
                                 bool somethingSelected) {
    // The ids of a list stand for the entries the listing has of them, read in place.
    const auto isListed = [&](const std::string& id) { return listing.entry(id) != nullptr; };
    // Set by the views that share the test at the end; the other paths return before it is read.
    const std::vector<std::string>* ids = nullptr;
    switch (view) {
    case PanelView::done:
        return std::nullopt;
    case PanelView::toPlace:
        ids = &listing.lists.moment;
        if (!chosenTrackerId) {
            // A selection elsewhere keeps the pile from taking the focus by itself.
            if (somethingSelected)
                return std::nullopt;
            // The first id may have no entry: with x and y listed and only y known, y gets the
            // focus.
            const auto first = std::find_if(ids->begin(), ids->end(), isListed);
            if (first == ids->end())
                return std::nullopt;
            return *first;
        }
        break;
    case PanelView::planned:
        ids = &listing.lists.planned;
        break;
    case PanelView::estimated:
        // Looks in the entries passed in and not in the listing's estimated list, so the focus
        // falls on a thing that the sections show.
        if (chosenTrackerId && lists(estimated, *chosenTrackerId))
            return chosenTrackerId;
        return std::nullopt;
    }
    // Both tests are needed: an id can be in the view's list without an entry, or have an entry
    // but belong to another view.
    if (chosenTrackerId && std::find(ids->begin(), ids->end(), *chosenTrackerId) != ids->end() &&
        isListed(*chosenTrackerId))
        return chosenTrackerId;
    return std::nullopt;
}

} // namespace norvalle::PileSections
