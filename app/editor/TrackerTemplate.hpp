#pragma once

// The starting point of a new thing in the thing form.

#include "app/content/CatalogEntry.hpp"
#include "core/calendar/Rule.hpp"

#include <optional>
#include <string>

namespace norvalle {

struct TrackerTemplate {
    std::string id;
    // The catalogue entry the template comes from.
    std::optional<std::string> suggestionId;
    std::string title;
    std::string category;
    Rule rule;
    std::optional<std::string> note;
    std::optional<std::string> image;

    // The entry's id serves as id and as suggestion id; the rest is copied.
    static TrackerTemplate fromEntry(const CatalogEntry& entry);

    bool operator==(const TrackerTemplate&) const = default;
};

} // namespace norvalle
