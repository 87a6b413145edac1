#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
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

// A missing or null "sortOrder" reads as 0.
constexpr auto jsonMembersOf(std::type_identity<Category>) {
    return std::tuple{
        jsonMember("id", &Category::id),
        jsonMember("label", &Category::label),
        jsonMember("color", &Category::color),
        jsonMemberOr("sortOrder", &Category::sortOrder, std::int64_t{0}),
    };
}

constexpr auto jsonMembersOf(std::type_identity<OriginalCategory>) {
    return std::tuple{
        jsonMember("id", &OriginalCategory::id),
        jsonMember("color", &OriginalCategory::color),
    };
}

constexpr auto jsonMembersOf(std::type_identity<CategoryLine>) {
    return std::tuple{
        jsonMember("id", &CategoryLine::id),
        jsonMember("label", &CategoryLine::label),
        jsonMember("color", &CategoryLine::color),
        jsonMember("isOriginal", &CategoryLine::isOriginal),
    };
}

JSONValue toJSON(const Category& category);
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
