#pragma once

#include "core/json/JSONValue.hpp"
#include "core/records/DecodedRecord.hpp"
#include "core/records/GlobalState.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle {

// Builds a state one record and one tombstone at a time, each decoded as it is given,
// with the reading rules of fromJSON(GlobalState): a record of a known collection is
// typed when it reads as its type, opaque when it still carries string stamps (unless
// such records are dropped), and otherwise dropped with a diagnostic line; a record of
// another collection is opaque or dropped. Identifiers follow the keys of one JSON
// object per collection: an identifier canonically equivalent to one given before
// replaces it, the later one winning even when it is dropped, and of two equivalent
// unknown collection names the later in byte order wins.
class StateBuilder {
public:
    // What happens to a dropped record: a diagnostic line names it, or it is only noted
    // (takeDropped) for a caller that tells of it in its own words.
    enum class DroppedRecords { reported, noted };

    // What becomes of a record of a known collection that does not read as its type but
    // carries its stamps: kept opaque, as a newer writer's record is, or dropped like a
    // record that does not read at all.
    enum class MisreadRecords { keptOpaque, dropped };

    explicit StateBuilder(DroppedRecords dropped = DroppedRecords::reported,
                          MisreadRecords misread = MisreadRecords::keptOpaque)
        : dropped_(dropped), misread_(misread) {}

    // Moves the record's parts out of json.
    void addRecord(std::string_view collection, std::string id, JSONValue json);
    // The same as addRecord with the parsed text: addDecoded(decodeRecordText(...)).
    void addRecordText(std::string_view collection, std::string id, std::string_view text);
    // The record text decoded on its own, touching no builder, so that it may run on
    // any thread. Things, occurrences and anchors of the usual shape are decoded from
    // the text itself, any other record parsed; a text that is not JSON throws
    // JSONDecodingError.
    static DecodedRecord decodeRecordText(std::string_view collection, std::string id,
                                          std::string_view text);
    // Adds a decoded record as addRecord adds its value.
    void addDecoded(DecodedRecord record);
    // A tombstone that does not read fails state() unless a later tombstone under an
    // equivalent key replaces it.
    void addTombstone(std::string key, const JSONValue& json);
    // The keys of the tombstones left unread, which then no longer fail state().
    std::vector<std::string> takeUnreadTombstones();
    // With dropped records noted: the collection and identifier of each record dropped
    // so far.
    using DroppedRecord = std::pair<std::string, std::string>;
    std::vector<DroppedRecord> takeDropped() { return std::exchange(droppedRecords_, {}); }
    // Throws the JSONDecodingError of the first tombstone left unread.
    GlobalState state() &&;

private:
    template <class T>
    void addTyped(std::string_view collection, std::string id, JSONValue json, StampedMap<T>& map);
    void addOpaque(std::string_view collection, std::string id, const JSONValue& json);
    template <class T>
    void addNode(std::string_view collection, typename StampedMap<T>::node_type node,
                 StampedMap<T>& map);
    // Removes whatever the collection holds under id or an equivalent identifier.
    template <class Map>
    void forget(std::string_view collection, const std::string& id, Map* typed);
    void forgetTombstone(const std::string& key);
    void dropEquivalentUnknownCollections();
    void drop(std::string_view collection, std::string_view id, std::string_view reason);

    DroppedRecords dropped_;
    MisreadRecords misread_;
    std::vector<DroppedRecord> droppedRecords_;
    GlobalState state_;
    // Per collection, the composed form of each non-ASCII identifier given, to the
    // identifier; empty while every identifier is ASCII.
    std::map<std::string, std::map<std::string, std::string>, std::less<>> composedIds_;
    std::map<std::string, std::string> composedTombstoneKeys_;
    std::map<std::string, JSONDecodingError> unreadTombstones_;
    // Every unknown collection named, including those whose records were all dropped.
    std::set<std::string, std::less<>> unknownCollections_;
};

} // namespace norvalle
