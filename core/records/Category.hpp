#pragma once

#include "core/json/JSONValue.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// The user's record of a category: a changed built-in one or one of their own.
struct Category {
    std::string id;
    // Absent: the built-in name (or, for an own category, no name yet).
    std::optional<std::string> label;
    std::string color;
    std::int64_t sortOrder = 0;

    bool operator==(const Category& other) const;
};

// A built-in category as the application's resource lists it.
struct OriginalCategory {
    std::string id;
    std::string color;

    bool operator==(const OriginalCategory& other) const;
};

// One row of the joint list of built-in and own categories.
struct CategoryLine {
    std::string id;
    std::optional<std::string> label;
    std::string color;
    bool isOriginal = false;

    bool operator==(const CategoryLine& other) const;
};

JSONValue toJSON(const Category& category);
// A missing or null "sortOrder" reads as 0.
Category fromJSON(const JSONValue& json, std::type_identity<Category>);
JSONValue toJSON(const OriginalCategory& category);
OriginalCategory fromJSON(const JSONValue& json, std::type_identity<OriginalCategory>);
JSONValue toJSON(const CategoryLine& line);
CategoryLine fromJSON(const JSONValue& json, std::type_identity<CategoryLine>);

} // namespace norvalle

template <> struct std::hash<norvalle::Category> {
    std::size_t operator()(const norvalle::Category& category) const;
};
template <> struct std::hash<norvalle::OriginalCategory> {
    std::size_t operator()(const norvalle::OriginalCategory& category) const;
};
template <> struct std::hash<norvalle::CategoryLine> {
    std::size_t operator()(const norvalle::CategoryLine& line) const;
};
