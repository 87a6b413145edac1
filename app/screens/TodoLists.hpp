#pragma once

#include "app/model/listing/Listing.hpp"
#include "core/agenda/ListSearch.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the to-do screen lists: the things of the listing's to-do split in four groups
// by urgency (now, which takes the late things too, this month, this quarter, later),
// each thing with the texts a search looks in. Read once per listing; a search only
// filters it.
namespace norvalle {

class AppModel;
class CategoryStyles;
class Phrases;

struct TodoGroup {
    // "now", "month", "quarter" or "later".
    std::string id;
    // The localised title.
    std::string title;
    std::vector<Entry> entries;
    // Per entry, read once for the searches: the words of its title, of whom it is for and
    // of its category's name.
    std::vector<ListSearch::PreparedWords> searchWords;
};

// A group after a search: the positions in its group of the entries the search keeps.
struct ShownTodoGroup {
    std::size_t group = 0;
    std::vector<std::size_t> entries;
};

class TodoLists {
public:
    // The groups of the model's listing now, without the empty ones; a thing id of the
    // split that has no entry is skipped. `styles` names the categories (none: their ids).
    static TodoLists of(const AppModel& model, const Phrases& phrases,
                        const CategoryStyles* styles);

    const std::vector<TodoGroup>& groups() const { return groups_; }
    bool isEmpty() const { return groups_.empty(); }

    // The groups with the entries the query matches, in order; a group left without
    // entries is dropped. An empty query keeps everything.
    std::vector<ShownTodoGroup> shown(std::string_view query) const;

private:
    std::vector<TodoGroup> groups_;
};

} // namespace norvalle
