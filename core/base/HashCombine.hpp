#pragma once

#include "core/text/TextEquality.hpp"

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace norvalle {

// Folds one more hash into a running hash (the boost mixing step).
inline void mixHash(std::size_t& seed, std::size_t hash) {
    seed ^= hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Folds the hash of one more field into a running hash.
template <typename T> void hashCombine(std::size_t& seed, const T& value) {
    mixHash(seed, std::hash<T>{}(value));
}

// Texts hash under canonical equivalence, like they compare.
inline void hashCombine(std::size_t& seed, const std::string& value) {
    mixHash(seed, text::textHash(value));
}
inline void hashCombine(std::size_t& seed, const std::optional<std::string>& value) {
    mixHash(seed, text::textHash(value));
}
template <class Text>
requires std::same_as<Text, SharedText>
void hashCombine(std::size_t& seed, const Text& value) {
    mixHash(seed, text::textHash(value));
}

} // namespace norvalle
