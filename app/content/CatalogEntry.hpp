#pragma once

#include "core/calendar/Rule.hpp"

#include <optional>
#include <string>

namespace norvalle {

// One ready-made thing of the catalogue, in the application language.
struct CatalogEntry {
    std::string id;
    // Empty when the entry has no title in any language tried.
    std::string title;
    std::string category;
    Rule rule;
    // Present (possibly empty) when the entry has a note table.
    std::optional<std::string> note;
    // The name of a built-in picture.
    std::optional<std::string> image;

    bool operator==(const CatalogEntry&) const = default;
};

} // namespace norvalle
