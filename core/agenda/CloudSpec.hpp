#pragma once

#include "core/json/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

// The shape of the cloud outline drawn around a planned block: bumps on chosen
// sides, rounded corners elsewhere.
struct CloudSpec {
    // Per side, the bump depth as a multiple of the bump size; 0 or less is straight.
    struct Sides {
        double top = 0;
        double right = 0;
        double bottom = 0;
        double left = 0;
        bool operator==(const Sides&) const = default;
    };
    // The bump size follows the rectangle's height: share × height within min…max.
    struct Bump {
        double share = 0;
        double min = 0;
        double max = 0;
        bool operator==(const Bump&) const = default;
    };

    Sides sides;
    Bump bump;
    // Bump chord length as a multiple of the side's depth.
    double spacing = 0;
    double cornerRadius = 0;
    // Stroke width; the outline is inset by half of it.
    double line = 0;

    bool operator==(const CloudSpec&) const = default;
};

// How far each side's bumps reach, in points.
struct CloudInsets {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
    bool operator==(const CloudInsets&) const = default;
};

// Every key is required; a missing key or one that is not a number (an object
// for "sides" and "bump") is a JSONDecodingError.
JSONValue toJSON(const CloudSpec::Sides& sides);
CloudSpec::Sides fromJSON(const JSONValue& json, std::type_identity<CloudSpec::Sides>);
JSONValue toJSON(const CloudSpec::Bump& bump);
CloudSpec::Bump fromJSON(const JSONValue& json, std::type_identity<CloudSpec::Bump>);
JSONValue toJSON(const CloudSpec& spec);
CloudSpec fromJSON(const JSONValue& json, std::type_identity<CloudSpec>);
JSONValue toJSON(const CloudInsets& insets);
CloudInsets fromJSON(const JSONValue& json, std::type_identity<CloudInsets>);

} // namespace norvalle
