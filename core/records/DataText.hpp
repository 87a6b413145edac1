#pragma once

#include "core/records/NonBreakingSpaces.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts of built-in data given per language, shown in the best language with its
// no-break-space rule.
namespace norvalle::DataText {

inline constexpr std::string_view fallbackLanguage = "fr";

using Rules = std::map<std::string, NonBreakingSpaces>;

// The first of wanted, the preferred languages in order, then "fr", that the table
// holds; codes compare exactly.
template <class Value>
std::optional<std::string> pickLanguage(const std::map<std::string, Value>& table,
                                        std::string_view wanted,
                                        const std::vector<std::string>& preferred) {
    auto holds = [&](std::string_view code) {
        return table.find(std::string(code)) != table.end();
    };
    if (holds(wanted)) {
        return std::string(wanted);
    }
    for (const std::string& code : preferred) {
        if (holds(code)) {
            return code;
        }
    }
    if (holds(fallbackLanguage)) {
        return std::string(fallbackLanguage);
    }
    return std::nullopt;
}

std::optional<std::string> localizedText(const std::map<std::string, std::string>& table,
                                         std::string_view wanted,
                                         const std::vector<std::string>& preferred,
                                         const Rules& rules);

// Empty when no language fits.
std::vector<std::string> localizedList(const std::map<std::string, std::vector<std::string>>& table,
                                       std::string_view wanted,
                                       const std::vector<std::string>& preferred,
                                       const Rules& rules);

} // namespace norvalle::DataText
