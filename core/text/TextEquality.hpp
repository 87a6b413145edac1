#pragma once

#include "core/text/SharedText.hpp"
#include "core/text/UnicodeText.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

// Equality and hashing of record fields under the system's text equality
// (canonical equivalence), for the records' operator== and std::hash.
namespace norvalle::text {

inline bool sameText(std::string_view a, std::string_view b) {
    return canonicallyEqual(a, b);
}

template <class Optional>
requires std::same_as<Optional, std::optional<std::string>>
bool sameText(const Optional& a, const Optional& b) {
    return a.has_value() == b.has_value() && (!a || canonicallyEqual(*a, *b));
}

template <class Text>
requires std::same_as<Text, SharedText>
bool sameText(const Text& a, const Text& b) {
    return a.has_value() == b.has_value() && (!a || canonicallyEqual(*a, *b));
}

// Any field: texts under canonical equivalence, everything else by its ==.
template <class T> bool sameField(const T& a, const T& b) {
    if constexpr (std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>> ||
                  std::same_as<T, SharedText>) {
        return sameText(a, b);
    } else {
        return a == b;
    }
}

// Two records' fields, each side tied in one order (std::tie), field by field.
template <class... Fields>
bool sameFields(const std::tuple<const Fields&...>& a, const std::tuple<const Fields&...>& b) {
    return std::apply(
        [&](const auto&... left) {
            return std::apply([&](const auto&... right) { return (sameField(left, right) && ...); },
                              b);
        },
        a);
}

inline std::size_t textHash(std::string_view value) {
    return canonicalHash(value);
}

template <class Optional>
requires std::same_as<Optional, std::optional<std::string>> std::size_t
textHash(const Optional& value) {
    return value ? canonicalHash(*value) + 1 : 0;
}

template <class Text>
requires std::same_as<Text, SharedText> std::size_t textHash(const Text& value) {
    return value ? canonicalHash(*value) + 1 : 0;
}

} // namespace norvalle::text
