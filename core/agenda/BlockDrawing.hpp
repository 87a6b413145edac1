#pragma once

#include "core/agenda/CloudSpec.hpp"
#include "core/json/JSONValue.hpp"

#include <type_traits>

namespace norvalle {

// How the agenda draws planned and done blocks: the built-in "blocks" resource.
struct BlockDrawing {
    struct Planned {
        CloudSpec cloud;
        double lineOpacity = 0;
        double fillOpacity = 0;
        bool operator==(const Planned&) const = default;
    };
    struct Done {
        double fillOpacity = 0;
        double stripeOpacity = 0;
        bool operator==(const Done&) const = default;
    };

    Planned planned;
    Done done;

    bool operator==(const BlockDrawing&) const = default;
};

// Read only. The planned object holds the cloud's keys beside its opacities, not
// under a key of their own. Every key is required.
BlockDrawing::Planned fromJSON(const JSONValue& json, std::type_identity<BlockDrawing::Planned>);
BlockDrawing::Done fromJSON(const JSONValue& json, std::type_identity<BlockDrawing::Done>);
BlockDrawing fromJSON(const JSONValue& json, std::type_identity<BlockDrawing>);

} // namespace norvalle
