/*
 * Translates between names and line keys. The part before the first slash decides how a key is
 * read: "tombstones" marks a wrapped tombstone key, a leading "%" an encoded collection name, and
 * anything else an ordinary key. The writing functions and lineKeyNames must agree on these three
 * forms, or stored lines lose their names.
 */
#include "core/journal/LineKey.hpp"

#include <algorithm>

namespace norvalle {
namespace {

constexpr char encodedMark = '%';
constexpr std::string_view tombstoneTable = "tombstones";

// The name a/b% becomes %a%2Fb%25. With no slash left in it, the first slash of the line key is
// where the name ends.
std::string encodedName(std::string_view name) {
    std::string encoded(1, encodedMark);
    for (const char c : name) {
        if (c == '%') {
            encoded += "%25";
        } else if (c == '/') {
            encoded += "%2F";
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// The inverse of encodedName for the text after the mark. Only the two escapes it
// writes are read, and an ordinary name is never encoded: each name has one key.
std::optional<std::string> decodedName(std::string_view encoded) {
    std::string name;
    name.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // Near the end substr gives fewer than two characters, which match neither escape, so a
        // cut-off one is refused.
        if (encoded[i] != '%') {
            name += encoded[i];
        } else if (encoded.substr(i + 1, 2) == "25") {
            name += '%';
            // Steps over the two digits so they are not read again: %252F gives %2F, not a slash.
            i += 2;
        } else if (encoded.substr(i + 1, 2) == "2F") {
            name += '/';
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    if (isOrdinaryCollectionName(name)) {
        return std::nullopt;
    }
    return name;
}

} // namespace

bool isOrdinaryCollectionName(std::string_view name) {
    // The test for empty comes first because front needs a character.
    return !name.empty() && name.find('/') == name.npos && name.front() != encodedMark &&
           name != tombstoneTable;
}

std::string recordLineKey(std::string_view collection, std::string_view id) {
    std::string key =
        isOrdinaryCollectionName(collection) ? std::string(collection) : encodedName(collection);
    key.reserve(key.size() + 1 + id.size());
    key.append("/").append(id);
    return key;
}

std::string tombstoneLineKey(std::string_view key) {
    const auto slash = key.find('/');
    const auto first = key.substr(0, slash);
    // The key tasks/7 stays as it is, while tasks becomes tombstones/tasks and %a/7 becomes
    // tombstones/%a/7. lineKeyNames takes the prefix off again.
    if (slash != key.npos && first != tombstoneTable && !first.starts_with(encodedMark)) {
        return std::string(key);
    }
    std::string lineKey(tombstoneTable);
    return lineKey.append("/").append(key);
}

LineKeyNames lineKeyNames(std::string_view key) {
    LineKeyNames names;
    const auto slash = key.find('/');
    if (slash == key.npos) {
        return names;
    }
    const auto first = key.substr(0, slash), rest = key.substr(slash + 1);
    if (first == tombstoneTable) {
        names.tombstone = rest;
    } else if (first.starts_with(encodedMark)) {
        if (auto name = decodedName(first.substr(1))) {
            names.record.emplace(std::move(*name), rest);
        }
    } else {
        // For /tasks/7 the tombstone keeps the whole key, slash included, while the record is 7 in
        // tasks. A key of slashes alone leaves nothing to cut and names no record.
        names.tombstone = key;
        // Keys of older books may start with an extra "/" before the collection.
        const auto unslashed = key.substr(std::min(key.find_first_not_of('/'), key.size()));
        const auto cut = unslashed.find('/');
        if (cut != unslashed.npos && cut > 0) {
            names.record.emplace(std::string(unslashed.substr(0, cut)), unslashed.substr(cut + 1));
        }
    }
    return names;
}

} // namespace norvalle
