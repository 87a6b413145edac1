/*
 * Turns a double into JSON text appended to the caller's string. Non-finite values and integers of
 * small magnitude are settled first; the rest lose their sign and go through shortest scientific
 * digits, which are split into digits and exponent and laid out again.
 */
#include "core/json/JSONNumberText.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace norvalle {

namespace {

constexpr double twoToThe53 = 9007199254740992.0;

void appendInteger(std::int64_t value, std::string& out) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The shortest round-trip digits of a positive finite value, laid out as the header
// describes.
void appendShortest(double value, std::string& out) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // "d.ddde+XX" or "de-XX": split into the digits and the exponent.
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    char digitBuffer[24];
    std::size_t digitCount = 0;
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            digitBuffer[digitCount++] = c;
        }
    }
    const std::string_view digits(digitBuffer, digitCount);
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars accepts a minus sign but no plus, so "+02" would fail to parse and leave
    // exponent at 0.
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    const int k = static_cast<int>(digits.size());
    // The point falls after n digits: 100.5 comes as "1.005e+02", so digits are "1005", k = 4, n =
    // 3, giving "100" and "5".
    const int n = exponent + 1;
    if (k <= n && n <= 21) {
        out.append(digits);
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits.substr(0, static_cast<std::size_t>(n)));
        out.push_back('.');
        out.append(digits.substr(static_cast<std::size_t>(n)));
    } else if (-6 < n && n <= 0) {
        // For 0.000001 n is -5: five zeros, then "1".
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out.append(digits);
    } else {
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out.append(digits.substr(1));
        }
        out.push_back('e');
        out.push_back(n - 1 >= 0 ? '+' : '-');
        appendInteger(std::abs(n - 1), out);
    }
}

} // namespace

void appendJSONNumber(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The magnitude test also keeps the cast within std::int64_t; the cast turns -0.0 into 0, so
    // no sign is written.
    if (std::fabs(value) < twoToThe53 && std::round(value) == value) {
        appendInteger(static_cast<std::int64_t>(value), out);
        return;
    }
    // appendShortest takes its first character as a digit, so the sign must be written here.
    if (value < 0) {
        out.push_back('-');
        value = -value;
    }
    appendShortest(value, out);
}

} // namespace norvalle
