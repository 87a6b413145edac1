#pragma once

#include <string>
#include <string_view>

// Text helpers of the proposal reader.
namespace norvalle::ProposalText {

// Trimmed of white space other than line breaks (text::trimmedWhitespace), then
// folded so that case and diacritics do not count.
std::string folded(std::string_view text);

// The first character (a letter with its combining marks) upper-cased.
std::string withCapitalFirst(std::string_view text);

} // namespace norvalle::ProposalText
