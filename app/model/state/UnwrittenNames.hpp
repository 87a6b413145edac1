#pragma once

// What the user sees of changes the book lacks: the titles of the things, events and
// contacts they touch, for the quit's question and its diagnostic line.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

struct GlobalState;

struct UnwrittenNames {
    // Each title once, things first, in the order of their keys.
    std::vector<std::string> titles;
    // Changes that name nothing the user sees by a title (settings, groups, a deleted
    // record), or that the book could not name: counted, not named.
    std::size_t others = 0;

    // Nothing named nor counted.
    bool empty() const { return titles.empty() && others == 0; }
    bool operator==(const UnwrittenNames&) const = default;
};

// The titles under `keys` as `state` holds them: a thing's (through its occurrences and
// anchors too), an event's, a contact's names.
// (Light on includes: the quit controller's header, which moc reads, holds it.)
UnwrittenNames unwrittenNames(const GlobalState& state, const std::set<std::string>& keys);

} // namespace norvalle
