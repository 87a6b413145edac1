/*
 * Turns rescued changes into a JSON document and back, gathers their lines from a state, and lays
 * one set of changes over another. An empty optional means a removal throughout: it is written as
 * a "removed" member and read back as an empty optional. Reading throws at the first thing that
 * does not fit, so a caller gets a complete result or none.
 */
#include "app/storage/RescuedChanges.hpp"

#include "core/journal/BookLine.hpp"

namespace norvalle {
namespace {

constexpr const char* formatName = "norvalle.rescue";
// The reader refuses any higher number, so raising this keeps code built with the old one from
// reading new files.
constexpr int formatVersion = 1;

template <class Map> JSONValue entriesJSON(const Map& entries) {
    JSONValue::Array array;
    for (const auto& [key, text] : entries) {
        auto entry = JSONValue::object();
        entry.set("key", JSONValue(key));
        // An empty string is still a text and is written as one; only an empty optional becomes a
        // removal.
        if (text)
            entry.set("text", JSONValue(*text));
        else
            entry.set("removed", JSONValue(true));
        array.push_back(std::move(entry));
    }
    return JSONValue(std::move(array));
}

[[noreturn]] void refuse(const std::string& what) {
    throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, what);
}

const JSONValue& member(const JSONValue& json, std::string_view key) {
    const JSONValue* found = json.isObject() ? json.find(key) : nullptr;
    if (!found)
        throw JSONDecodingError(JSONDecodingError::Kind::keyNotFound, std::string(key));
    return *found;
}

const std::string& textMember(const JSONValue& json, std::string_view key) {
    const JSONValue& found = member(json, key);
    if (!found.isString())
        refuse(std::string(key) + " is not a text");
    return found.asString();
}

// A text wins over a removal in the same entry, and the last entry of a repeated key wins. A
// "removed" that is false counts as neither and is refused.
template <class Map> void readEntries(const JSONValue& json, std::string_view key, Map& entries) {
    const JSONValue& list = member(json, key);
    if (!list.isArray())
        refuse(std::string(key) + " is not a list");
    for (const JSONValue& entry : list.asArray()) {
        // This throws unless the entry is an object, so the finds below run on objects only.
        const std::string& name = textMember(entry, "key");
        if (const JSONValue* value = entry.find("text"); value && value->isString())
            entries.insert_or_assign(name, value->asString());
        else if (const JSONValue* removed = entry.find("removed");
                 removed && removed->isBool() && removed->asBool())
            entries.insert_or_assign(name, std::nullopt);
        else
            refuse("an entry of " + std::string(key) + " has neither text nor removal");
    }
}

} // namespace

void RescuedChanges::add(const RescuedChanges& later) {
    // A removal in `later` is stored, not erased: "x" followed by none leaves the key with none,
    // so the removal is still there to be written.
    for (const auto& [key, text] : later.lines)
        lines.insert_or_assign(key, text);
    mergeDeviceEntryChanges(device, later.device);
    writtenAt = later.writtenAt;
}

RescuedChanges::Lines rescuedLines(const GlobalState& state) {
    RescuedChanges::Lines rescued;
    for (auto& [key, line] : bookLines(state))
        rescued.emplace(key, std::move(line.text));
    return rescued;
}

RescuedChanges::Lines rescuedLines(const GlobalState& state, const std::set<std::string>& keys) {
    RescuedChanges::Lines rescued;
    const BookLineMap lines = bookLines(state, keys);
    // Walks the keys asked for, not the lines found: for {a, b} with only a held, b still gets an
    // entry, holding none.
    for (const std::string& key : keys) {
        const auto line = lines.find(key);
        rescued.emplace(key, line == lines.end() ? std::nullopt
                                                 : std::optional<std::string>(line->second.text));
    }
    return rescued;
}

JSONValue toJSON(const RescuedChanges& changes) {
    auto json = JSONValue::object();
    json.set("format", JSONValue(formatName));
    json.set("version", JSONValue(formatVersion));
    json.set("book", JSONValue(changes.book));
    json.set("writtenAt", JSONValue(changes.writtenAt));
    json.set("lines", entriesJSON(changes.lines));
    json.set("device", entriesJSON(changes.device));
    return json;
}

RescuedChanges rescuedChangesFromJSON(const JSONValue& json) {
    if (textMember(json, "format") != formatName)
        refuse("not a rescue file");
    // Checked before the other members, so a later version is reported as such even if its shape
    // differs.
    const JSONValue& version = member(json, "version");
    if (!version.isNumber() || version.asNumber() > formatVersion)
        refuse("a rescue file of a later version");
    RescuedChanges changes;
    changes.book = textMember(json, "book");
    changes.writtenAt = textMember(json, "writtenAt");
    readEntries(json, "lines", changes.lines);
    readEntries(json, "device", changes.device);
    return changes;
}

} // namespace norvalle
