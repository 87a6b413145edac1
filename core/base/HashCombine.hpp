#pragma once

#include "core/text/TextEquality.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace norvalle {

// Folds the hash of one more field into a running hash (the boost mixing step).
template <typename T> void hashCombine(std::size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Texts hash under canonical equivalence, like they compare.
inline void hashCombine(std::size_t& seed, const std::string& value) {
    text::combineHash(seed, text::textHash(value));
}
inline void hashCombine(std::size_t& seed, const std::optional<std::string>& value) {
    text::combineHash(seed, text::textHash(value));
}
template <class Text>
requires std::same_as<Text, SharedText>
void hashCombine(std::size_t& seed, const Text& value) {
    text::combineHash(seed, text::textHash(value));
}

} // namespace norvalle
