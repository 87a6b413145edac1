#pragma once

#include "core/json/JSONValue.hpp"
#include "core/records/StateBuilder.hpp"

#include <optional>
#include <string_view>

namespace norvalle {

// Reads a state from book lines as they come: each line's text is parsed on its own and
// decoded into its record at once, so that no line needs to be kept.
class LineReader {
public:
    // A tombstone text goes under the tombstone the key names, a record text under the
    // record it names (lineKeyNames); a line whose key names no such thing is skipped
    // unread. Once a text does not read as JSON, later lines are skipped.
    void add(std::string_view key, std::string_view text);
    // Record lines that do not read are dropped; a tombstone line that does not read, or
    // a text that is not JSON, fails the whole read with JSONDecodingError.
    GlobalState state() &&;

private:
    StateBuilder builder_;
    std::optional<JSONDecodingError> failure_;
};

} // namespace norvalle
