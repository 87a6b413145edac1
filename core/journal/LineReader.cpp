/*
 * Builds a state out of key and text pairs. Each line is decoded without touching the reader, then
 * handed to a StateBuilder, and taking the state ends the reading. One mode, fixed at
 * construction, decides whether an undecodable text stops everything or just has its key noted.
 */
#include "core/journal/LineReader.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/LineKey.hpp"

#include <utility>

namespace norvalle {

// The one mode sets both builder policies together, so that dropped and misread records are
// treated alike with unreadable texts.
LineReader::LineReader(UnreadLines unread)
    : unread_(unread),
      builder_(unread == UnreadLines::areLeftOut ? StateBuilder::DroppedRecords::noted
                                                 : StateBuilder::DroppedRecords::reported,
               unread == UnreadLines::areLeftOut ? StateBuilder::MisreadRecords::dropped
                                                 : StateBuilder::MisreadRecords::keptOpaque) {}

void LineReader::add(std::string_view key, std::string_view text) {
    if (failure_)
        return;
    add(key, decode(key, text));
}

LineReader::DecodedLine LineReader::decode(std::string_view key, std::string_view text) {
    auto names = lineKeyNames(key);
    try {
        // The text decides whether the line is a tombstone; the key must then offer a name of that
        // kind, or the line is skipped.
        if (BookLine::isTombstone(text)) {
            if (names.tombstone)
                return ParsedTombstone{std::string(*names.tombstone), JSONValue::parse(text)};
            return {};
        }
        // A collection named "tombstones" would stand for the tombstones themselves.
        if (!names.record || names.record->first == "tombstones")
            return {};
        auto& [collection, id] = *names.record;
        return StateBuilder::decodeRecordText(collection, std::string(id), text);
    } catch (const JSONDecodingError& failure) {
        return failure;
    }
}

void LineReader::add(DecodedLine line) {
    if (failure_)
        return;
    try {
        // A skipped line holds monostate, matches no branch and adds nothing.
        if (auto* record = std::get_if<DecodedRecord>(&line))
            builder_.addDecoded(std::move(*record));
        else if (auto* tombstone = std::get_if<ParsedTombstone>(&line))
            builder_.addTombstone(std::move(tombstone->key), tombstone->json);
        else if (auto* failure = std::get_if<JSONDecodingError>(&line))
            failure_ = std::move(*failure);
    } catch (const JSONDecodingError& failure) {
        failure_ = failure;
    }
}

// When lines are left out, a decoding error is turned into a noted key here and never becomes
// failure_, so later lines are still read.
void LineReader::add(std::string_view key, DecodedLine line) {
    if (unread_ == UnreadLines::failTheRead)
        add(std::move(line));
    else if (std::holds_alternative<JSONDecodingError>(line))
        unreadKeys_.emplace_back(key);
    else
        add(std::move(line));
}

GlobalState LineReader::state() && {
    if (failure_)
        throw *failure_;
    if (unread_ == UnreadLines::areLeftOut) {
        // The builder's notes must be taken before it is moved from below. Keys of undecodable
        // texts come first in unreadKeys_, then tombstones, then dropped records.
        for (auto& key : builder_.takeUnreadTombstones())
            unreadKeys_.push_back(tombstoneLineKey(key));
        for (const auto& [collection, id] : builder_.takeDropped())
            unreadKeys_.push_back(recordLineKey(collection, id));
    }
    return std::move(builder_).state();
}

} // namespace norvalle
