/*
 * Flattens the filtered groups into one sequence of rows and compares rows by value, so that rows
 * built from a new reading can equal the old ones.
 */
#include "app/screens/TodoRows.hpp"

namespace norvalle {

bool TodoRow::operator==(const TodoRow& other) const {
    if (kind != other.kind || key != other.key || title != other.title)
        return false;
    // With a null on either side, the rows are equal only if both are null; this also guards the
    // dereference below.
    if (entry == nullptr || other.entry == nullptr)
        return entry == other.entry;
    return entry == other.entry || *entry == *other.entry;
}

std::vector<TodoRow> todoRows(const TodoLists& lists, const std::vector<ShownTodoGroup>& shown,
                              bool offersBackup) {
    std::vector<TodoRow> rows;
    if (offersBackup)
        rows.push_back({TodoRow::Kind::backupOffer, "backup-offer", {}, nullptr});
    for (const ShownTodoGroup& kept : shown) {
        const TodoGroup& group = lists.groups()[kept.group];
        // The prefix sets a title's key, such as "group:now", apart from the bare ids of things.
        rows.push_back({TodoRow::Kind::groupTitle, "group:" + group.id, group.title, nullptr});
        for (const std::size_t at : kept.entries) {
            const Entry& entry = group.entries[at];
            // The pointer leads into the vector inside `lists`, so the rows must not outlive it.
            rows.push_back({TodoRow::Kind::thing, entry.tracker().id, {}, &entry});
        }
    }
    return rows;
}

std::vector<std::string> todoWalkOrder(const std::vector<TodoRow>& rows) {
    std::vector<std::string> order;
    for (const TodoRow& row : rows) {
        if (row.kind == TodoRow::Kind::thing)
            order.push_back(row.key);
    }
    return order;
}

} // namespace norvalle
