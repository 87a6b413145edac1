#pragma once

#include "core/json/JSONValue.hpp"
#include "core/records/DecodedRecord.hpp"
#include "core/records/StateBuilder.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace norvalle {

// Reads a state from book lines as they come: each line's text is parsed on its own and
// decoded into its record at once, so that no line needs to be kept.
class LineReader {
public:
    // A tombstone line with the key it goes under in the state, its text parsed.
    struct ParsedTombstone {
        std::string key;
        JSONValue json;
    };
    // One line decoded on its own (decode): nothing for a line that is skipped unread,
    // its record or tombstone, or the error of a text that is not JSON.
    using DecodedLine =
        std::variant<std::monostate, DecodedRecord, ParsedTombstone, JSONDecodingError>;
    // What a line that does not read does: fail the whole read, or stay out of the
    // state with its key noted (unreadKeys) while the other lines are read. Lines left
    // out include a record of a known collection that does not read as its type, which
    // the whole read keeps opaque.
    enum class UnreadLines { failTheRead, areLeftOut };

    explicit LineReader(UnreadLines unread = UnreadLines::failTheRead);

    // A tombstone text goes under the tombstone the key names, a record text under the
    // record it names (lineKeyNames); a line whose key names no such thing is skipped
    // unread. Once a text does not read as JSON, later lines are skipped.
    void add(std::string_view key, std::string_view text);
    // The line decoded without the reader, so that lines may be decoded on other
    // threads; adding the decoded lines in their order reads what adding the lines
    // reads. Errors other than JSONDecodingError are thrown.
    static DecodedLine decode(std::string_view key, std::string_view text);
    void add(DecodedLine line);
    // The same, for a reader whose unread lines are left out, with the line's key.
    void add(std::string_view key, DecodedLine line);
    // Whether later lines are skipped: a text did not read as JSON.
    bool hasFailed() const { return failure_.has_value(); }
    // Record lines that do not read are dropped (a record of a known collection that
    // carries its stamps is kept opaque); a tombstone line that does not read, or a text
    // that is not JSON, fails the whole read with JSONDecodingError. With unread lines
    // left out, all of these are left out and named in unreadKeys.
    GlobalState state() &&;
    // With unread lines left out, after state(): the key of each line left out.
    const std::vector<std::string>& unreadKeys() const { return unreadKeys_; }

private:
    const UnreadLines unread_;
    StateBuilder builder_;
    std::vector<std::string> unreadKeys_;
    std::optional<JSONDecodingError> failure_;
};

} // namespace norvalle
