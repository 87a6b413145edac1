#pragma once

#include "app/network/StoppableTransport.hpp"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace norvalle {

// No whole answer arrived within the time allowed.
class HttpTransportTimedOut : public HttpTransportFailure {
public:
    using HttpTransportFailure::HttpTransportFailure;
};

// HTTPS through libcurl. The peer's certificate and host name are always verified;
// redirects are never followed (a 3xx answer comes back as it is); only https URLs
// are fetched, and plain http only to this computer's loopback address when the
// options allow it (nothing leaves the machine in clear); nothing is cached and no
// cookie is kept. A stop request aborts the transfer from libcurl's progress callback
// (looked at about once a second).
class CurlTransport : public StoppableTransport {
public:
    struct Options {
        // Trust anchors in PEM form instead of the system's (the tests' own CA).
        std::optional<std::string> caFile;
        // A request fails once nothing has been sent or received for this long.
        std::chrono::seconds idleTimeout{60};
        // Also fetch http URLs whose host is a loopback address (127.0.0.0/8, ::1,
        // localhost): a service on this computer that has no certificate.
        bool loopbackHttp = false;
        // An answer whose body grows past this many bytes fails, and the transfer stops.
        std::optional<std::size_t> maximumBodySize = std::nullopt;
        // A request fails with HttpTransportTimedOut once it has taken this long.
        std::optional<std::chrono::seconds> totalTimeout = std::nullopt;
    };

    CurlTransport();
    explicit CurlTransport(Options options);

    // Whether a transport with these options fetches the URL at all: https, or http to
    // a loopback address when `loopbackHttp` is set. False where libcurl does not open:
    // no transport fetches anything then.
    static bool permits(const std::string& url, bool loopbackHttp);

    using StoppableTransport::perform;
    HttpResponse perform(const HttpRequest& request, std::stop_token stop) override;

private:
    Options options_;
};

} // namespace norvalle
