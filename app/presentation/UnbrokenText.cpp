/*
 * Copies the text byte by byte, swapping plain spaces for no-break ones; the bytes of a longer
 * UTF-8 character never equal a space or a digit, so they pass through whole.
 */
#include "app/presentation/UnbrokenText.hpp"

namespace norvalle {
namespace {

constexpr std::string_view noBreakSpace = "\u00a0";

bool isDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

} // namespace

std::string unbroken(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char letter : text) {
        if (letter == ' ')
            result += noBreakSpace;
        else
            result += letter;
    }
    return result;
}

std::string numbersUnbroken(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The neighbours are read from the input, not the result. In "Week 11 of May" the spaces
        // at 4 and 7 touch a digit and change; the one at 10 stays.
        const bool afterDigit = index > 0 && isDigit(text[index - 1]);
        const bool beforeDigit = index + 1 < text.size() && isDigit(text[index + 1]);
        if (text[index] == ' ' && (afterDigit || beforeDigit))
            result += noBreakSpace;
        else
            result += text[index];
    }
    return result;
}

} // namespace norvalle
