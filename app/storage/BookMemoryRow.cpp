/*
 * Writes a set of numbers as a JSON array and reads it back; the set's order makes equal sets give
 * equal text, so {3, 1} becomes "[1,3]".
 */
#include "app/storage/BookMemoryRow.hpp"

#include "core/json/JSONValue.hpp"

#include <cmath>

namespace norvalle {

std::string skippedText(const std::set<std::int64_t>& skipped) {
    std::string text = "[";
    for (auto number : skipped) {
        if (text.size() > 1)
            text += ',';
        text += std::to_string(number);
    }
    return text + "]";
}

std::set<std::int64_t> skippedFromText(std::string_view text) {
    try {
        auto numbers = JSONValue::parse(text).decoded<std::vector<std::int64_t>>();
        return {numbers.begin(), numbers.end()};
    } catch (const std::exception&) {
        // Text that fails to parse or decode gives the same empty set as "[]".
        return {};
    }
}

} // namespace norvalle
