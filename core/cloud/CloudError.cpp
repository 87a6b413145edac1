#include "core/cloud/CloudError.hpp"

namespace norvalle {

namespace {

std::string describe(const std::string& code, std::int64_t status,
                     const std::optional<std::int64_t>& retryAfter) {
    std::string text = "cloud error " + code + " (status " + std::to_string(status);
    if (retryAfter) {
        text += ", retry after " + std::to_string(*retryAfter) + " s";
    }
    return text + ")";
}

} // namespace

CloudError::CloudError(std::string code, std::int64_t status,
                       std::optional<std::int64_t> retryAfter)
    : std::runtime_error(describe(code, status, retryAfter)), code_(std::move(code)),
      status_(status), retryAfter_(retryAfter) {}

} // namespace norvalle
