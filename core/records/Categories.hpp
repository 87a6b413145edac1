#pragma once

#include "core/records/Category.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The joint list of built-in and own categories and the edits of it.
namespace norvalle::Categories {

inline constexpr std::string_view otherId = "other";

// Built-in categories in resource order (a user record may change their label and
// colour), then own categories by sortOrder, ties by id.
std::vector<CategoryLine> lines(const std::vector<OriginalCategory>& originals,
                                const std::vector<Category>& records);

struct Merged {
    std::vector<Category> records;
    std::vector<std::string> removals;
    bool operator==(const Merged&) const = default;
};

// The records to store and the ids whose records go, for an edited list. A
// built-in category equal to its default needs no record; a built-in category is
// never removed.
Merged merged(const std::vector<Category>& edited, const std::set<std::string>& removedIds,
              const std::vector<OriginalCategory>& originals);

// The ids of `ids` (duplicates included) that `present` holds, in list order.
std::vector<std::string> matching(const std::vector<std::string>& ids,
                                  const std::set<std::string>& present);

// Removes `id` when selected, adds it otherwise; an absent id clears the selection.
std::set<std::string> toggled(const std::set<std::string>& selected,
                              const std::optional<std::string>& id);

// `id` when some line has it, else "other".
std::string resolvedId(std::string_view id, const std::vector<CategoryLine>& lines);

} // namespace norvalle::Categories
