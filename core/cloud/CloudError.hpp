#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace norvalle {

// The one failure of the cloud client: the service's own error code, or one of the
// two codes the client makes itself, with the HTTP status (0 when no answer came)
// and the delay the service asked for before another try.
class CloudError : public std::runtime_error {
public:
    static constexpr const char* unexpectedCode = "unexpected";
    static constexpr const char* networkCode = "network";

    CloudError(std::string code, std::int64_t status,
               std::optional<std::int64_t> retryAfter = std::nullopt);

    const std::string& code() const { return code_; }
    std::int64_t status() const { return status_; }
    const std::optional<std::int64_t>& retryAfter() const { return retryAfter_; }

    static CloudError network() { return CloudError(networkCode, 0); }
    // An accepted answer that does not read.
    static CloudError unreadable() { return CloudError(unexpectedCode, 200); }

    friend bool operator==(const CloudError& a, const CloudError& b) {
        return a.code_ == b.code_ && a.status_ == b.status_ && a.retryAfter_ == b.retryAfter_;
    }

private:
    std::string code_;
    std::int64_t status_;
    std::optional<std::int64_t> retryAfter_;
};

} // namespace norvalle
