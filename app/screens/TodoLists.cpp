/*
 * Turns the listing's split of ids into titled groups of entries, and answers searches over them
 * with positions instead of copies. The words of each entry are prepared when the groups are
 * built, so a search prepares just its query and compares. Entries and their words sit at the same
 * index in two parallel vectors, and the searches rely on that.
 */
#include "app/screens/TodoLists.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/CategoryStyles.hpp"
#include "app/presentation/Phrases.hpp"
#include "core/agenda/ListSearch.hpp"

namespace norvalle {
namespace {

std::string categoryName(const CategoryStyles* styles, const std::string& category) {
    return styles ? styles->style(category).name : category;
}

} // namespace

TodoLists TodoLists::of(const AppModel& model, const Phrases& phrases,
                        const CategoryStyles* styles) {
    TodoLists lists;
    const std::shared_ptr<const Listing> listing = model.listing();
    const Lists::Todo& todo = listing->lists.todo;
    // The order of this table is the order of the groups on the screen, and the ids become part of
    // the title rows' keys.
    const struct {
        const char* id;
        const char* titleKey;
        const std::vector<std::string>& ids;
    } buckets[] = {
        {"now", "todo.group.now", todo.now},
        {"month", "todo.group.month", todo.month},
        {"quarter", "todo.group.quarter", todo.quarter},
        {"later", "todo.group.later", todo.later},
    };
    for (const auto& bucket : buckets) {
        TodoGroup group{bucket.id, phrases.text(bucket.titleKey), {}, {}};
        for (const std::string& id : bucket.ids) {
            const Entry* entry = listing->entry(id);
            if (!entry)
                continue;
            // Both vectors grow in the same pass, after the check for a missing entry, so a
            // skipped id leaves no gap in either. Someone without a name for whom the thing is
            // gives an empty text.
            group.entries.push_back(*entry);
            group.searchWords.push_back(ListSearch::prepare(std::vector<std::string>{
                entry->tracker().title, model.forWhomName(entry->tracker()).value_or(""),
                categoryName(styles, entry->tracker().category)}));
        }
        if (!group.entries.empty())
            lists.groups_.push_back(std::move(group));
    }
    return lists;
}

std::vector<ShownTodoGroup> TodoLists::shown(std::string_view query) const {
    std::vector<ShownTodoGroup> shown;
    const ListSearch::PreparedWords searched = ListSearch::prepare(query);
    // `g` and `e` are positions in the full, unfiltered vectors. If just the second group matches,
    // with its first and third entries, the result is one item with group 1 and entries 0 and 2.
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        ShownTodoGroup kept{g, {}};
        const TodoGroup& group = groups_[g];
        for (std::size_t e = 0; e < group.entries.size(); ++e) {
            if (ListSearch::matches(searched, group.searchWords[e]))
                kept.entries.push_back(e);
        }
        if (!kept.entries.empty())
            shown.push_back(std::move(kept));
    }
    return shown;
}

} // namespace norvalle
