#pragma once

// The new-thing picker's search over the catalog: the kinds offered as chips, the
// groups of ready-made things a query and the selected chips leave, and the line shown
// when none is left. Titles and kind names are folded once, when the catalog or the
// kinds change, so that a keystroke folds only the query.

#include "app/content/CatalogEntry.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle {

class Phrases;

// A thing type as the picker shows it: its identifier and its style's name.
struct PickerKind {
    std::string id;
    std::string name;
};

// The entries of one kind that are left, in catalog order.
struct PickerGroup {
    std::string kindId;
    std::vector<const CatalogEntry*> entries;

    bool operator==(const PickerGroup&) const = default;
};

class PickerCatalog {
public:
    // `kinds` in the order of the category styles. The catalog must outlive the picker.
    PickerCatalog(const std::vector<CatalogEntry>& catalog, std::vector<PickerKind> kinds);

    // The kinds, in their order, that at least one entry has: one chip each.
    std::vector<std::string> chipKinds() const;

    // For each kind kept by the filters (all when none is selected), in kind order, its
    // entries that match the query: every one when the query is empty once trimmed of
    // spaces and tabs, else those whose title, or failing that whose kind's name,
    // contains it, case and accents aside. Kinds left without entries give no group;
    // an entry of a kind that is not listed is never shown.
    std::vector<PickerGroup> groups(const std::set<std::string>& filters,
                                    std::string_view query) const;

private:
    struct FoldedKind {
        PickerKind kind;
        std::string foldedName;
        std::vector<std::size_t> entries;
    };

    const std::vector<CatalogEntry>& catalog_;
    std::vector<std::string> foldedTitles_;
    std::vector<FoldedKind> kinds_;
};

// The localised "add.noMatch" with the trimmed query, written without a doubled full
// stop; none when the trimmed query is empty or some group is left.
std::optional<std::string> pickerNoMatchLine(std::string_view query,
                                             const std::vector<PickerGroup>& groups,
                                             const Phrases& phrases);

} // namespace norvalle
