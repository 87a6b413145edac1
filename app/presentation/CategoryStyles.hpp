#pragma once

#include "app/presentation/Phrases.hpp"
#include "core/records/Category.hpp"
#include "core/records/Stamped.hpp"

#include <QObject>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle {

// The built-in categories of the resource "categories", in display order. A missing
// or malformed resource gives none, without a message: the user's categories and the
// default style of "other" remain.
std::vector<OriginalCategory> loadOriginalCategories(const std::filesystem::path& file);

// The styles of every category, built-in and the user's, in display order: the name to
// show and the palette key of its colour. The model refreshes it at start-up and
// whenever the categories of the state change; views read it on the interface thread.
// Records from other devices are used as they come (any colour key is kept; the views
// draw a key that names no palette colour in paletteSlate); nothing here fails.
class CategoryStyles : public QObject {
    Q_OBJECT
public:
    struct Style {
        std::string id;
        std::string name; // localised
        std::optional<std::string> customLabel;
        std::string colorKey;
        bool isOriginal = false;
        bool operator==(const Style&) const = default;
    };

    // Starts with the built-in categories and their built-in names. The phrases name
    // the categories and must outlive the styles.
    CategoryStyles(std::vector<OriginalCategory> originals, const Phrases& phrases,
                   QObject* parent = nullptr);

    const std::vector<Style>& all() const { return all_; }
    // The identifier of every style, in the order of all(): for the category pickers.
    std::vector<std::string> allIds() const;
    const std::vector<OriginalCategory>& originals() const { return originals_; }

    // The style of that category; else the style of "other"; else the default style
    // {"other", the localised "category.other", "paletteSlate", built in}.
    Style style(std::string_view id) const;

    // Rebuilds the styles from the state's categories; tells observers only when the
    // list changed.
    void refresh(const StampedMap<Category>& categories);

    // The localised name of a built-in category ("category.health"; any identifier
    // the application has no name for reads as "category.other").
    std::string builtInLabel(std::string_view id) const;

signals:
    void allChanged();

private:
    std::vector<OriginalCategory> originals_;
    const Phrases& phrases_;
    std::vector<Style> all_;
};

} // namespace norvalle
