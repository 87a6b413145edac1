#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Header names compare without regard to ASCII case.
bool sameHeaderName(std::string_view a, std::string_view b);

// The value of the first header of that name, compared without regard to case.
std::optional<std::string> headerValue(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
    std::string method;
    std::string url;
    // Exactly the headers that go out; the transport adds none of its own beyond
    // what HTTP itself needs (Host, Content-Length).
    HttpHeaders headers;
    std::optional<std::string> body;
};

struct HttpResponse {
    std::int64_t status = 0;
    HttpHeaders headers;
    std::string body;

    std::optional<std::string> header(std::string_view name) const {
        return headerValue(headers, name);
    }
};

// No HTTP answer arrived: no connection, name resolution, TLS, idle time-out.
class HttpTransportFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one door through which the cloud client reaches the network.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Sends the request and returns whatever HTTP answer came back, whatever its
    // status; throws HttpTransportFailure when none came.
    virtual HttpResponse perform(const HttpRequest& request) = 0;
};

} // namespace norvalle
