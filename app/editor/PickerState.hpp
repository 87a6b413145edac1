#pragma once

// What the new-thing sheet holds between its two faces: the query and the selected
// chips of the picker, and the starting point of the form (a ready-made thing, or the
// user's own thing). Going back to the picker keeps the query and the chips and drops
// the form, so that any tile chosen afterwards, the same one included, opens a fresh
// form.

#include "app/content/CatalogEntry.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

class PickerState {
public:
    const std::string& query() const { return query_; }
    void setQuery(std::string query) { query_ = std::move(query); }
    // Whether Return in the search field submits the query: something is left of it
    // once trimmed of spaces and tabs.
    bool canSubmit() const;

    const std::set<std::string>& filters() const { return filters_; }
    // Selects the kind's chip, or clears it when selected; the all-kinds chip (none)
    // clears every chip.
    void toggleChip(const std::optional<std::string>& kindId);

    // The form opens on a ready-made thing, or on the user's own thing.
    void choose(CatalogEntry entry);
    void chooseOwn();
    // From a ready-made thing back to the user's own thing.
    void chooseOwnInstead();
    // Back to the picker: no starting point, the query and the chips as they were.
    void back();

    bool showsForm() const { return chosen_.has_value() || isCustom_; }
    const std::optional<CatalogEntry>& chosen() const { return chosen_; }
    bool isCustom() const { return isCustom_; }
    // The own form's title: the query trimmed of spaces and tabs; empty on a
    // ready-made thing.
    std::string initialTitle() const;
    // The kind the form starts with: the one selected chip when exactly one is and no
    // ready-made thing is chosen.
    std::optional<std::string> initialCategory() const;
    // Names the form shown: equal while the same form stays, different once the form
    // must be built afresh (another starting point, or the same after going back).
    std::string formIdentity() const;

private:
    std::string query_;
    std::set<std::string> filters_;
    std::optional<CatalogEntry> chosen_;
    bool isCustom_ = false;
    std::uint64_t openings_ = 0;
};

} // namespace norvalle
