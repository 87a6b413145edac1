/*
 * Merges the built-in categories with those of the state into one list of styles, and answers
 * lookups from it. The constructor fills the list from the built-ins alone; each later refresh
 * builds a new list and replaces the old one if they differ. Names are localised while the list is
 * built, so lookups just copy what is stored.
 */
#include "app/presentation/CategoryStyles.hpp"

#include "app/presentation/BrokenResource.hpp"
#include "core/records/Categories.hpp"

#include <array>

namespace norvalle {

std::vector<OriginalCategory> loadOriginalCategories(const std::filesystem::path& file) {
    try {
        const ResourceReader reader(file);
        // The decoded list is a value of its own, so it outlives the reader. A decoding error ends
        // in the same empty result as a missing file.
        return reader.member(reader.root(), "categories", {})
            .decoded<std::vector<OriginalCategory>>();
    } catch (const std::exception&) {
        return {};
    }
}

CategoryStyles::CategoryStyles(std::vector<OriginalCategory> originals, const Phrases& phrases,
                               QObject* parent)
    : QObject(parent), originals_(std::move(originals)), phrases_(phrases) {
    refresh({});
}

std::string CategoryStyles::builtInLabel(std::string_view id) const {
    // A built-in category added to the resource needs its identifier here and a "category."
    // phrase; until then it is named as "other".
    constexpr std::array<std::string_view, 5> named{"health", "home", "car", "papers", "family"};
    for (std::string_view known : named) {
        if (id == known) {
            return phrases_.text("category." + std::string(id));
        }
    }
    return phrases_.text("category.other");
}

std::vector<std::string> CategoryStyles::allIds() const {
    std::vector<std::string> ids;
    ids.reserve(all_.size());
    for (const Style& style : all_) {
        ids.push_back(style.id);
    }
    return ids;
}

CategoryStyles::Style CategoryStyles::style(std::string_view id) const {
    for (const Style& style : all_) {
        if (style.id == id) {
            return style;
        }
    }
    for (const Style& style : all_) {
        if (style.id == Categories::otherId) {
            return style;
        }
    }
    // Reached when the list holds neither the identifier nor "other", as when the resource gave no
    // categories and the state has none.
    return {std::string(Categories::otherId), phrases_.text("category.other"), std::nullopt,
            "paletteSlate", true};
}

void CategoryStyles::refresh(const StampedMap<Category>& categories) {
    std::vector<Category> records;
    records.reserve(categories.size());
    for (const auto& [id, stamped] : categories) {
        records.push_back(stamped.value);
    }
    std::vector<Style> styles;
    for (const CategoryLine& line : Categories::lines(originals_, records)) {
        // The category's own label wins, even for a built-in one. Without a label, a built-in
        // takes its localised name and a user's category the text of "types.add".
        std::string name = line.label        ? *line.label
                           : line.isOriginal ? builtInLabel(line.id)
                                             : phrases_.text("types.add");
        styles.push_back({line.id, std::move(name), line.label, line.color, line.isOriginal});
    }
    // The new list is in place before the signal goes out, so an observer that calls all() from
    // its slot reads the new styles.
    if (styles != all_) {
        all_ = std::move(styles);
        emit allChanged();
    }
}

} // namespace norvalle
