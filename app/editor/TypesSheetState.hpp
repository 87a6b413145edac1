#pragma once

#include "core/records/Categories.hpp"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The edited copy of the thing types that the types sheet shows: one row per type,
// rows added and removed, and what Done stores. Only the rows the user added, changed
// or removed reach the model, so Done without edits stores nothing.
namespace norvalle {

class CategoryStyles;

// The palette keys in the order a new type takes its colour and the menu lists them.
inline constexpr std::array<std::string_view, 10> paletteKeys = {
    "paletteTeal",  "paletteOchre", "paletteBlue",   "paletteViolet", "paletteRose",
    "paletteSlate", "paletteGreen", "paletteIndigo", "palettePlum",   "paletteOlive"};

struct TypeDraft {
    std::string id;
    std::string label;
    std::string color;
    bool isOriginal = false;
    // The built-in name of a built-in type, else the localised "types.add".
    std::string placeholder;
    std::int64_t sortOrder = 0;

    bool operator==(const TypeDraft&) const = default;
};

class TypesSheetState {
public:
    // Rows from the styles in their order; an own type without a name opens with an
    // empty field. `newId` makes the identifier of an added type.
    TypesSheetState(const CategoryStyles& styles, std::string addPlaceholder,
                    std::function<std::string()> newId);

    const std::vector<TypeDraft>& drafts() const { return drafts_; }
    // No effect on an id no row has.
    void setLabel(const std::string& id, std::string label);
    void setColor(const std::string& id, std::string color);

    // Appends a type with the first palette colour no row uses (paletteTeal when all
    // are) after every other row; returns its id.
    std::string add();
    // Takes an own type's row out; a built-in type stays.
    void remove(const std::string& id);

    struct Save {
        std::vector<Category> records;
        std::vector<std::string> removals;
        // The last type added and not removed again.
        std::optional<std::string> createdId;
    };
    // What Done stores: the added, changed and removed rows through Categories::merged.
    Save save() const;

    // "category-" and a lower-case random UUID.
    static std::string newCategoryId();

private:
    TypeDraft* find(const std::string& id);
    Category record(const TypeDraft& draft) const;

    const CategoryStyles& styles_;
    std::string addPlaceholder_;
    std::function<std::string()> newId_;
    std::vector<TypeDraft> drafts_;
    std::vector<TypeDraft> opened_;
    std::set<std::string> removed_;
    std::vector<std::string> added_;
};

} // namespace norvalle
