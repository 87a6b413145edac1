#pragma once

// How long a request of signing up or in may take. The account wizard refuses to close
// while one runs, so a service that accepts and never answers, or a host that drops
// packets, must give the wizard back soon, with the service-unreachable message.

#include "app/network/CurlTransport.hpp"

#include <chrono>

namespace norvalle {

// Connecting, or waiting without a byte, gives up after this long.
inline constexpr std::chrono::seconds accountRequestIdleBound{10};
// A request gives up after this long, whatever it was doing.
inline constexpr std::chrono::seconds accountRequestBound{15};

// The options of the transport of those requests: the two bounds above.
inline CurlTransport::Options accountRequestOptions() {
    CurlTransport::Options options;
    options.idleTimeout = accountRequestIdleBound;
    options.totalTimeout = accountRequestBound;
    return options;
}

} // namespace norvalle
