/*
 * Combines the original categories with the user's stored records, and works out what to store
 * after an edit. lines() lays records over originals for display, while merged() goes the other
 * way and reduces edited categories to records to keep and ids to remove. Both match ids in
 * composed form through firstById. The remaining functions filter, toggle and resolve ids.
 */
#include "core/records/Categories.hpp"

#include "core/text/TextEquality.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <map>

namespace norvalle::Categories {
namespace {

// Ids are looked up under their composed form, so that canonically equal ids meet.
template <class Record>
std::map<std::string, const Record*> firstById(const std::vector<Record>& records) {
    // The index points into the given vector, which must stay alive and unchanged while the index
    // is used.
    std::map<std::string, const Record*> index;
    for (const Record& record : records) {
        // An existing key is left alone by emplace, so the first of several records with the same
        // id wins.
        index.emplace(text::composed(record.id), &record);
    }
    return index;
}

} // namespace

std::vector<CategoryLine> lines(const std::vector<OriginalCategory>& originals,
                                const std::vector<Category>& records) {
    auto recordById = firstById(records);
    auto originalById = firstById(originals);
    std::vector<CategoryLine> result;
    result.reserve(originals.size() + records.size());
    for (const OriginalCategory& original : originals) {
        auto found = recordById.find(text::composed(original.id));
        if (found != recordById.end()) {
            // Label and colour come from the record, but the id keeps the original's spelling and
            // the line keeps the original's place.
            result.push_back({original.id, found->second->label, found->second->color, true});
        } else {
            result.push_back({original.id, std::nullopt, original.color, true});
        }
    }
    std::vector<const Category*> own;
    // Walking the index instead of the records leaves out repeated ids, so each own category gives
    // one line.
    for (const auto& [id, record] : recordById) {
        if (!originalById.contains(id)) {
            own.push_back(record);
        }
    }
    std::sort(own.begin(), own.end(), [](const Category* a, const Category* b) {
        if (a->sortOrder != b->sortOrder) {
            return a->sortOrder < b->sortOrder;
        }
        // The id settles equal sort orders, which keeps the order the same from run to run.
        return text::canonicallyPrecedes(a->id, b->id);
    });
    for (const Category* record : own) {
        result.push_back({record->id, record->label, record->color, false});
    }
    return result;
}

Merged merged(const std::vector<Category>& edited, const std::set<std::string>& removedIds,
              const std::vector<OriginalCategory>& originals) {
    auto originalById = firstById(originals);
    Merged result;
    for (const Category& category : edited) {
        auto original = originalById.find(text::composed(category.id));
        // An original without a label of its own and with its original colour needs no record, so
        // its id goes to the removals. The sort order is not compared, in keeping with lines(),
        // which ignores it for originals.
        bool isDefault = original != originalById.end() && !category.label &&
                         text::sameText(category.color, original->second->color);
        if (isDefault) {
            result.removals.push_back(category.id);
        } else {
            result.records.push_back(category);
        }
    }
    std::vector<std::string> removedOwn;
    for (const std::string& id : removedIds) {
        // Only own categories are removed by this route; the id of an original is skipped.
        if (!originalById.contains(text::composed(id))) {
            removedOwn.push_back(id);
        }
    }
    std::sort(removedOwn.begin(), removedOwn.end(), text::canonicallyPrecedes);
    // The removed own ids follow the originals returned to their defaults, and only this second
    // group is sorted.
    result.removals.insert(result.removals.end(), removedOwn.begin(), removedOwn.end());
    return result;
}

std::vector<std::string> matching(const std::vector<std::string>& ids,
                                  const std::set<std::string>& present) {
    std::vector<std::string> result;
    // The order and any repeats of ids are kept; present serves only as a filter.
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(result),
                 [&](const std::string& id) { return present.contains(id); });
    return result;
}

std::set<std::string> toggled(const std::set<std::string>& selected,
                              const std::optional<std::string>& id) {
    if (!id) {
        return {};
    }
    std::set<std::string> result = selected;
    // Erase returns how many entries it removed, so 0 means the id was not selected and has to be
    // added.
    if (!result.erase(*id)) {
        result.insert(*id);
    }
    return result;
}

std::string resolvedId(std::string_view id, const std::vector<CategoryLine>& lines) {
    for (const CategoryLine& line : lines) {
        if (text::sameText(line.id, id)) {
            // Returns the id as the caller spelled it, even where the line holds a canonically
            // equal spelling.
            return std::string(id);
        }
    }
    return std::string(otherId);
}

} // namespace norvalle::Categories
