#pragma once

#include "core/cloud/HttpTransport.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace norvalle {

// HTTPS through libcurl. The peer's certificate and host name are always verified;
// redirects are never followed (a 3xx answer comes back as it is); only https URLs
// are fetched; nothing is cached and no cookie is kept.
class CurlTransport : public HttpTransport {
public:
    struct Options {
        // Trust anchors in PEM form instead of the system's (the tests' own CA).
        std::optional<std::string> caFile;
        // A request fails once nothing has been sent or received for this long.
        std::chrono::seconds idleTimeout{60};
    };

    CurlTransport();
    explicit CurlTransport(Options options);

    HttpResponse perform(const HttpRequest& request) override;

private:
    Options options_;
};

} // namespace norvalle
