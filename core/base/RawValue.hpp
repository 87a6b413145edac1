#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace norvalle {

// The raw texts of a plain enumeration, one per case in declaration order. Each
// enumeration with a stored text form specialises this with
//     static constexpr std::string_view name;   // the type's name, for errors
//     static constexpr std::array<std::string_view, N> texts;
template <typename E> struct RawValues;

template <typename E>
concept RawValueEnum = std::is_enum_v<E> && requires {
    RawValues<E>::texts;
};

template <RawValueEnum E> constexpr std::string_view rawValue(E value) {
    return RawValues<E>::texts[static_cast<std::size_t>(value)];
}

// The case whose raw text equals `raw` exactly (no case folding, no trimming).
template <RawValueEnum E> constexpr std::optional<E> fromRawValue(std::string_view raw) {
    const auto& texts = RawValues<E>::texts;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (texts[index] == raw) {
            return static_cast<E>(index);
        }
    }
    return std::nullopt;
}

} // namespace norvalle
