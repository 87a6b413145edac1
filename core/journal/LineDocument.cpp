/*
 * Builds the text of one JSON document from single lines and decodes it in one go. add sorts each
 * line into the tombstones or its table and appends it as a member; state wraps the gathered
 * members in braces and parses the result. Line texts are inserted unchecked, so a bad one shows
 * only in state.
 */
#include "core/journal/LineDocument.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/LineKeys.hpp"

namespace norvalle {
namespace {

// Identifiers are nearly always plain ASCII, which the canonical text only quotes.
bool needsEscaping(std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\')
            return true;
    }
    return false;
}

void appendQuoted(std::string& out, std::string_view text) {
    if (needsEscaping(text)) {
        out += JSONValue(text).canonicalText();
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

void appendMember(std::string& members, std::string_view name, std::string_view text) {
    // The comma goes before each member but the first, so the list never ends in one.
    if (!members.empty())
        members += ',';
    appendQuoted(members, name);
    members += ':';
    members += text;
}

} // namespace

void LineDocument::add(std::string_view key, std::string_view text) {
    auto names = lineKeyNames(key);
    if (BookLine::isTombstone(text)) {
        if (names.tombstone)
            appendMember(tombstones_, *names.tombstone, text);
        return;
    }
    // A table named "tombstones" would replace the tombstones in the document.
    if (!names.record || names.record->first == "tombstones")
        return;
    const auto& [table, id] = *names.record;
    // Successive lines of one table skip the map lookup.
    if (!lastTable_ || lastTableName_ != table) {
        auto found = tables_.find(table);
        if (found == tables_.end())
            found = tables_.emplace(table, std::string()).first;
        // Map nodes stay in place when others are added, so the pointer and the name's view remain
        // valid.
        lastTable_ = &found->second;
        lastTableName_ = found->first;
    }
    appendMember(*lastTable_, id, text);
}

GlobalState LineDocument::state() const {
    std::string document;
    // Only an estimate for reserve: a table adds six characters of punctuation, counted as eight,
    // and escaped names may still make the string grow.
    std::size_t size = tombstones_.size() + 32;
    for (const auto& [table, members] : tables_)
        size += table.size() + members.size() + 8;
    document.reserve(size);
    document += R"({"tombstones":{)";
    document += tombstones_;
    document += '}';
    for (const auto& [table, members] : tables_) {
        document += ',';
        appendQuoted(document, table);
        document += ":{";
        document += members;
        document += '}';
    }
    document += '}';
    return JSONValue::parse(document).decoded<GlobalState>();
}

} // namespace norvalle
