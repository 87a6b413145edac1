#pragma once

#include "core/json/JSONValue.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// The measured bars of the year frieze, in points growing to the right from 0.
struct YearEventSpec {
    struct Box {
        std::string id;
        double left = 0;
        double right = 0;
        double title = 0; // the width of the bar's title text
        bool operator==(const Box&) const = default;
    };

    // A title after a bar may reach this x but not pass it.
    double limit = 0;
    // Between a bar and its outside title, and at least between two bars of a line.
    double gap = 0;
    // Kept on each side of a title inside its bar.
    double padding = 0;
    std::vector<Box> boxes; // in drawing order

    bool operator==(const YearEventSpec&) const = default;
};

JSONValue toJSON(const YearEventSpec::Box& box);
YearEventSpec::Box fromJSON(const JSONValue& json, std::type_identity<YearEventSpec::Box>);
JSONValue toJSON(const YearEventSpec& spec);
YearEventSpec fromJSON(const JSONValue& json, std::type_identity<YearEventSpec>);

} // namespace norvalle
