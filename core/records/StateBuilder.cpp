/*
 * Takes in records and tombstones one at a time and sorts each record into its typed map, the
 * opaque records or the dropped ones. Text goes through decodeRecordText, which uses no member,
 * and then addDecoded, which inserts a ready node or hands a parsed value to addRecord. Before a
 * record is placed, forget clears what an equal or equivalent identifier left behind, so the order
 * of calls decides which record stays. Tombstones follow a like path, with failures set aside.
 * state() comes last, as it raises such a failure or moves the state out.
 */
#include "core/records/StateBuilder.hpp"

#include "core/base/Diagnostics.hpp"
#include "core/calendar/OccurrenceJSON.hpp"
#include "core/calendar/TrackerJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/records/StampedText.hpp"
#include "core/text/UnicodeText.hpp"

#include <exception>
#include <optional>
#include <tuple>
#include <utility>

namespace norvalle {
namespace {

constexpr std::string_view lacksStamps = "it lacks string updatedAt and updatedBy stamps";

void reportDropped(std::string_view collection, std::string_view id, std::string_view reason) {
    Diagnostics::report("GlobalState", "dropped record " + Tombstone::key(collection, id) + ": " +
                                           std::string(reason));
}

std::optional<OpaqueRecord> readOpaque(const JSONValue& json) {
    try {
        return fromJSON(json, std::type_identity<OpaqueRecord>{});
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

// Records nearly always come in key order, where the last key tells that a key is new.
template <class Map> void eraseKey(Map& map, const std::string& key) {
    if (!map.empty() && !(map.rbegin()->first < key))
        map.erase(key);
}

std::string composedText(const std::string& text) {
    return text::isAscii(text) ? text : text::composed(text);
}

// Whichever identifier `key` replaces under canonical equivalence, besides itself: the
// one registered under its composed form (an ASCII key is its own composed form), and
// for a non-ASCII key that composes to ASCII, that ASCII key. Registers `key`.
template <class Erase>
void forgetEquivalents(std::map<std::string, std::string>& composedKeys, const std::string& key,
                       Erase&& erase) {
    // An ASCII key is never registered itself: an entry found here belongs to a non-ASCII key that
    // composes to it.
    if (text::isAscii(key)) {
        if (auto found = composedKeys.find(key); found != composedKeys.end()) {
            erase(found->second);
            composedKeys.erase(found);
        }
        return;
    }
    std::string composed = text::composed(key);
    if (auto found = composedKeys.find(composed); found != composedKeys.end()) {
        // The caller has already erased the key itself, so just another spelling is erased here.
        // The entry then points at the spelling given last.
        if (found->second != key)
            erase(found->second);
        found->second = key;
        return;
    }
    // An ASCII key given earlier left no entry, so it is erased by its text: after "K", the Kelvin
    // sign U+212A composes to "K" and replaces it.
    if (text::isAscii(composed))
        erase(composed);
    composedKeys.emplace(std::move(composed), key);
}

} // namespace

void StateBuilder::addRecord(std::string_view collection, std::string id, JSONValue json) {
    bool known = false;
    forEachCollection(state_, [&](std::string_view name, auto& map) {
        // `known` also guards the moves: id and json are given away at the first match and must
        // not be used by a second.
        if (!known && name == collection) {
            known = true;
            addTyped(collection, std::move(id), std::move(json), map);
        }
    });
    if (known)
        return;
    if (!unknownCollections_.contains(collection))
        unknownCollections_.emplace(collection);
    // The null pointer just settles the template argument: without a typed map, forget clears the
    // opaque records alone.
    forget(collection, id, static_cast<std::map<std::string, OpaqueRecord>*>(nullptr));
    addOpaque(collection, std::move(id), json);
}

void StateBuilder::addRecordText(std::string_view collection, std::string id,
                                 std::string_view text) {
    addDecoded(decodeRecordText(collection, std::move(id), text));
}

namespace {

// The record read straight from text into a node keyed by id; else absent, id given
// back untouched.
template <class T>
std::optional<typename StampedMap<T>::node_type> nodeFromText(std::string& id,
                                                              std::string_view text) {
    // A one-element map yields a node that another map can later take in without copying key or
    // value. The value starts empty and is filled in place.
    StampedMap<T> one;
    one.emplace(std::piecewise_construct, std::forward_as_tuple(std::move(id)),
                std::forward_as_tuple(T{}, std::string(), std::string()));
    auto node = one.extract(one.begin());
    if (readStampedText(text, node.mapped())) {
        return node;
    }
    // What a failed reading left in the value goes with the node. The key is moved back because
    // decodedText still needs id for the ParsedRecord.
    id = std::move(node.key());
    return std::nullopt;
}

template <class T>
DecodedRecord decodedText(std::string_view collection, std::string id, std::string_view text) {
    if (auto node = nodeFromText<T>(id, text)) {
        return std::move(*node);
    }
    return ParsedRecord{std::string(collection), std::move(id), JSONValue::parse(text)};
}

} // namespace

DecodedRecord StateBuilder::decodeRecordText(std::string_view collection, std::string id,
                                             std::string_view text) {
    // The collections that make up almost every book.
    if (collection == "occurrences") {
        return decodedText<OccurrenceRecord>(collection, std::move(id), text);
    }
    if (collection == "trackers") {
        return decodedText<Tracker>(collection, std::move(id), text);
    }
    if (collection == "anchors") {
        return decodedText<AnchorRecord>(collection, std::move(id), text);
    }
    return ParsedRecord{std::string(collection), std::move(id), JSONValue::parse(text)};
}

void StateBuilder::addDecoded(DecodedRecord record) {
    if (auto* parsed = std::get_if<ParsedRecord>(&record)) {
        // The collection is passed as a view into `parsed`, so it must stay in place while id and
        // json are moved out.
        addRecord(parsed->collection, std::move(parsed->id), std::move(parsed->json));
    } else if (auto* occurrence = std::get_if<StampedMap<OccurrenceRecord>::node_type>(&record)) {
        addNode<OccurrenceRecord>("occurrences", std::move(*occurrence), state_.occurrences);
    } else if (auto* tracker = std::get_if<StampedMap<Tracker>::node_type>(&record)) {
        addNode<Tracker>("trackers", std::move(*tracker), state_.trackers);
    } else {
        addNode<AnchorRecord>("anchors", std::move(std::get<2>(record)), state_.anchors);
    }
}

template <class T>
void StateBuilder::addNode(std::string_view collection, typename StampedMap<T>::node_type node,
                           StampedMap<T>& map) {
    // Has to come before the insertion, which would leave the old record in place if its key were
    // still present. The end hint is cheap when records come in key order.
    forget(collection, node.key(), &map);
    map.insert(map.end(), std::move(node));
}

// The typed reading moves the stamps out of json only once everything else has been
// read; should a stamp then fail, the record lacks string stamps and is dropped either
// way.
template <class T>
void StateBuilder::addTyped(std::string_view collection, std::string id, JSONValue json,
                            StampedMap<T>& map) {
    // Comes before the reading, so that the earlier record is gone whether this one ends up typed,
    // opaque or dropped.
    forget(collection, id, &map);
    try {
        Stamped<T> record = fromJSON(std::move(json), std::type_identity<Stamped<T>>{});
        map.emplace_hint(map.end(), std::move(id), std::move(record));
        return;
    } catch (const std::exception&) {
        // A record of another shape; kept below when it carries its stamps.
    }
    if (misread_ == MisreadRecords::dropped)
        drop(collection, id, "it is not a record of its collection");
    else
        addOpaque(collection, std::move(id), json);
}

void StateBuilder::addOpaque(std::string_view collection, std::string id, const JSONValue& json) {
    if (auto record = readOpaque(json)) {
        // The collection's map is created once a record has been read, but a later forget may
        // empty it again; state() removes such empty maps.
        auto& records = state_.opaque[std::string(collection)];
        records.emplace_hint(records.end(), std::move(id), std::move(*record));
    } else {
        drop(collection, id, lacksStamps);
    }
}

void StateBuilder::drop(std::string_view collection, std::string_view id, std::string_view reason) {
    if (dropped_ == DroppedRecords::reported)
        reportDropped(collection, id, reason);
    else
        droppedRecords_.emplace_back(collection, id);
}

template <class Map>
void StateBuilder::forget(std::string_view collection, const std::string& id, Map* typed) {
    auto opaque =
        state_.opaque.empty() ? state_.opaque.end() : state_.opaque.find(std::string(collection));
    // An earlier record under this id may have been kept as typed or as opaque, so both places are
    // cleared.
    auto erase = [&](const std::string& key) {
        if (typed)
            eraseKey(*typed, key);
        if (opaque != state_.opaque.end())
            eraseKey(opaque->second, key);
    };
    erase(id);
    auto composedKeys = composedIds_.find(collection);
    if (composedKeys == composedIds_.end()) {
        // No non-ASCII identifier has been given in this collection yet, so an ASCII one has no
        // equivalent to replace and needs no registry.
        if (text::isAscii(id))
            return;
        composedKeys =
            composedIds_.emplace(std::string(collection), std::map<std::string, std::string>())
                .first;
    }
    forgetEquivalents(composedKeys->second, id, erase);
}

void StateBuilder::addTombstone(std::string key, const JSONValue& json) {
    // Clears both maps, so that a key is held either as a tombstone or as a failure, whichever
    // came last.
    forgetTombstone(key);
    try {
        auto tombstone = fromJSON(json, std::type_identity<Tombstone>{});
        state_.tombstones.emplace_hint(state_.tombstones.end(), std::move(key),
                                       std::move(tombstone));
    } catch (const JSONDecodingError& failure) {
        // Kept instead of thrown, since a later tombstone may still replace it. The decoding fails
        // before key is moved, so key is intact here.
        unreadTombstones_.insert_or_assign(std::move(key), failure);
    }
}

void StateBuilder::forgetTombstone(const std::string& key) {
    auto erase = [&](const std::string& replaced) {
        eraseKey(state_.tombstones, replaced);
        unreadTombstones_.erase(replaced);
    };
    erase(key);
    if (!composedTombstoneKeys_.empty() || !text::isAscii(key))
        forgetEquivalents(composedTombstoneKeys_, key, erase);
}

// Of equivalent names the one later in byte order wins, whole, even when it keeps no
// record.
void StateBuilder::dropEquivalentUnknownCollections() {
    bool allAscii = true;
    for (const auto& name : unknownCollections_)
        allAscii = allAscii && text::isAscii(name);
    if (allAscii)
        return;
    // The set is walked in byte order, so the last spelling overwrites the others: "e" with U+0301
    // (65 CC 81) and U+00E9 (C3 A9) share a composed form, and the second wins.
    std::map<std::string, std::string> winners;
    for (const auto& name : unknownCollections_)
        winners.insert_or_assign(composedText(name), name);
    for (const auto& name : unknownCollections_)
        if (winners.at(composedText(name)) != name)
            state_.opaque.erase(name);
}

std::vector<std::string> StateBuilder::takeUnreadTombstones() {
    std::vector<std::string> keys;
    for (const auto& unread : unreadTombstones_)
        keys.push_back(unread.first);
    unreadTombstones_.clear();
    return keys;
}

GlobalState StateBuilder::state() && {
    // Checked before anything is changed or moved, so the builder keeps its contents when this
    // throws. The failure thrown is that of the lowest key, not of the tombstone given first.
    if (!unreadTombstones_.empty())
        throw unreadTombstones_.begin()->second;
    dropEquivalentUnknownCollections();
    std::erase_if(state_.opaque, [](const auto& collection) { return collection.second.empty(); });
    return std::move(state_);
}

} // namespace norvalle
