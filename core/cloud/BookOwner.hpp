#pragma once

#include "core/records/GlobalState.hpp"

#include <optional>
#include <string>
#include <string_view>

// Whether the local book belongs to the account that is signing in.
namespace norvalle::BookOwner {

// Equal once trimmed of white space and line breaks and lower-cased.
bool sameAccount(std::string_view a, std::string_view b);

// An owner is recorded, it names another account, and the book holds something
// (records, tombstones or records kept unread).
bool isOtherAccount(const std::optional<std::string>& owner, std::string_view account,
                    const GlobalState& state);

} // namespace norvalle::BookOwner
