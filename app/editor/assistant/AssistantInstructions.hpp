#pragma once

// The system text of a model session: a reading's instructions and the example lines of
// one language.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalle::ThingAssistant {

// The instruction lines, then the examples of `language`, else those of "en", else
// none, joined with single line feeds (none at the end).
std::string
instructions(const std::string& language, const std::vector<std::string>& lines,
             const std::optional<std::map<std::string, std::vector<std::string>>>& examples);

} // namespace norvalle::ThingAssistant
