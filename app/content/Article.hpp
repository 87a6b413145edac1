#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/planners/Audience.hpp"

#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// One news article of the built-in content, in the application language.
struct Article {
    std::string id;
    CalendarDate publishedOn;
    std::string category;
    std::string title;
    std::string summary;
    std::vector<std::string> keywords;
    std::vector<std::string> body;
    Audience audience;
    std::optional<std::string> publisher;
    // An http or https address with a host; none for any other source text.
    std::optional<std::string> url;
    // The catalogue entry the article suggests tracking.
    std::optional<std::string> suggestion;

    bool operator==(const Article&) const = default;
};

} // namespace norvalle
