#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// One line key: how the record of a collection and identifier, or a tombstone, is
// addressed as a line, and what a key read back names. The book stores a key cut at
// its first "/", so every key holds a "/" and the part before it tells the rest.
namespace norvalle {

// Ordinary collection names (not empty, without "/", not starting with "%", not
// "tombstones") keep the key collection, "/", identifier that stored books and other
// devices use. Any other name is written as "%" and the name with "%" and "/"
// percent-encoded ("%25", "%2F"), so the key still tells where the name ends.
std::string recordLineKey(std::string_view collection, std::string_view id);
// Whether the collection's records keep the key collection, "/", identifier, which is
// also the line key of the tombstone with that key.
bool isOrdinaryCollectionName(std::string_view name);

// A tombstone's key in the state is its line key, so a record and its deletion share
// one line, unless it lacks a "/" or the part before its first "/" is "tombstones" or
// starts with "%": such a key is written "tombstones/" followed by the key.
std::string tombstoneLineKey(std::string_view key);

// What a line key names: a record, a tombstone, or both (an ordinary key names a record
// and its deletion alike). Views point into the key given to lineKeyNames.
struct LineKeyNames {
    // Collection and identifier. A key cut before its first "/" (after any leading "/")
    // into an ordinary name and the rest; or an encoded name and the rest.
    std::optional<std::pair<std::string, std::string_view>> record;
    // The tombstone's key in the state: the whole key, or what follows "tombstones/".
    std::optional<std::string_view> tombstone;
};

// Nothing for a key without "/" or with a malformed encoded name.
LineKeyNames lineKeyNames(std::string_view key);

} // namespace norvalle
