#pragma once

#include "core/records/JSONValue.hpp"

#include <string>
#include <type_traits>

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

JSONValue toJSON(const SharedLink& value);
SharedLink fromJSON(const JSONValue& json, std::type_identity<SharedLink>);
CardReceipt fromJSON(const JSONValue& json, std::type_identity<CardReceipt>);

} // namespace norvalle
