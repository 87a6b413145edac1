#pragma once

#include "core/json/JSONValue.hpp"
#include "core/records/ShareCompletion.hpp"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// One thing shared by link with one person.
struct SharedLink {
    std::string id;
    std::string thingId;
    std::string recipient;
    std::string url;
    std::string createdAt;

    friend bool operator==(const SharedLink&, const SharedLink&) = default;
};

// The answer to storing a share card.
struct CardReceipt {
    bool stored = false;
    std::string writtenAt;

    friend bool operator==(const CardReceipt&, const CardReceipt&) = default;
};

// Completions reported since a position, and the position that follows them.
struct ShareNews {
    std::vector<ShareCompletion> completions;
    std::int64_t last = 0;

    friend bool operator==(const ShareNews&, const ShareNews&) = default;
};

JSONValue toJSON(const SharedLink& value);
SharedLink fromJSON(const JSONValue& json, std::type_identity<SharedLink>);
CardReceipt fromJSON(const JSONValue& json, std::type_identity<CardReceipt>);
ShareNews fromJSON(const JSONValue& json, std::type_identity<ShareNews>);

} // namespace norvalle
