#pragma once

// The errors the driver gives its callers: every failure as a CloudError.

#include "core/cloud/CloudError.hpp"

#include <exception>

namespace norvalle {

// A CloudError as it is; any other failure as "unexpected" with status 0.
inline CloudError asCloudError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CloudError& failure) {
        return failure;
    } catch (...) {
        return CloudError(CloudError::unexpectedCode, 0);
    }
}

// An operation that needs an account while sync is off.
inline CloudError notSignedIn() {
    return CloudError("not_signed_in", 0);
}

// A sign-up step asked for in the wrong sign-up state.
inline CloudError badRequest() {
    return CloudError("bad_request", 0);
}

// The session token could not be stored: no join.
inline CloudError keychainUnavailable() {
    return CloudError("keychain_unavailable", 0);
}

} // namespace norvalle
