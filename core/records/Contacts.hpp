#pragma once

#include "core/records/GlobalState.hpp"

#include <string>
#include <string_view>

// Turns the free person names of earlier versions (Tracker::forWhom) into contacts
// in the family group. Deterministic: every device migrating the same state gets
// the same records with the same stamps, and a migrated state passes unchanged.
namespace norvalle::Contacts {

// True when some thing has a legacy name and no contact.
bool needsMigration(const GlobalState& state);

GlobalState migrateLegacyPeople(const GlobalState& state);
// The same, migrating in place: a state with nothing to migrate is moved, not copied.
GlobalState migrateLegacyPeople(GlobalState&& state);

// "contact-" and the ASCII letter and digit runs of the lower-cased, unaccented
// name joined by "-"; when there are none, the hex of the lower-cased name's UTF-8.
std::string legacyContactId(std::string_view name);

} // namespace norvalle::Contacts
