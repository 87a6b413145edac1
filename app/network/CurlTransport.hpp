#pragma once

#include "app/network/StoppableTransport.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace norvalle {

// HTTPS through libcurl. The peer's certificate and host name are always verified;
// redirects are never followed (a 3xx answer comes back as it is); only https URLs
// are fetched; nothing is cached and no cookie is kept. A stop request aborts the
// transfer from libcurl's progress callback (looked at about once a second).
class CurlTransport : public StoppableTransport {
public:
    struct Options {
        // Trust anchors in PEM form instead of the system's (the tests' own CA).
        std::optional<std::string> caFile;
        // A request fails once nothing has been sent or received for this long.
        std::chrono::seconds idleTimeout{60};
    };

    CurlTransport();
    explicit CurlTransport(Options options);

    using StoppableTransport::perform;
    HttpResponse perform(const HttpRequest& request, std::stop_token stop) override;

private:
    Options options_;
};

} // namespace norvalle
