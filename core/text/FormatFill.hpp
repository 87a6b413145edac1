#pragma once

#include <string>
#include <string_view>
#include <vector>

// Filling a localised format with texts. Every text a user reads that carries a
// title, a day or a count is made here, so that the places and the full stops
// follow one rule wherever the text is shown.
namespace norvalle::text {

// The format with each place %1 ... %9 that names a given text replaced by it, in
// one pass: a place written inside a filled-in text stays as it is. Places beyond
// the given texts, and every other "%", are kept.
std::string filledFormat(std::string_view format, const std::vector<std::string>& texts);

// The result without doubled full stops: for each given text that ends with ".",
// every occurrence of that text followed by "." becomes the text alone (literal,
// left to right). A full stop the format writes after any other text stays.
std::string withoutDoubledFullStops(std::string result, const std::vector<std::string>& texts);

// filledFormat followed by withoutDoubledFullStops.
std::string filledSentence(std::string_view format, const std::vector<std::string>& texts);

} // namespace norvalle::text
