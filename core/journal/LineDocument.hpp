#pragma once

#include "core/records/GlobalState.hpp"

#include <map>
#include <string>
#include <string_view>

namespace norvalle {

// Gathers book lines, one at a time, into the one JSON document of a whole state and
// decodes it once: no line is parsed on its own, and no line needs to be kept.
class LineDocument {
public:
    LineDocument() = default;
    // The table cache points into this object's own map.
    LineDocument(const LineDocument&) = delete;
    LineDocument& operator=(const LineDocument&) = delete;

    // A tombstone text goes under the tombstone the key names, a record text under the
    // record it names (lineKeyNames); a line whose key names no such thing is skipped.
    void add(std::string_view key, std::string_view text);
    // Record lines that do not read are dropped; a tombstone line that does not read,
    // or a text that is not JSON, fails the whole decode with JSONDecodingError.
    GlobalState state() const;

private:
    std::string tombstones_;
    // Table name to its members, each "id":text, joined by ",".
    std::map<std::string, std::string, std::less<>> tables_;
    std::string* lastTable_ = nullptr;
    std::string_view lastTableName_;
};

} // namespace norvalle
