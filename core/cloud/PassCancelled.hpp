#pragma once

#include <stdexcept>
#include <stop_token>

namespace norvalle {

// A pass over the cloud stopped at the caller's request between two calls; what it
// had reached is dropped, as after any other failure.
class PassCancelled : public std::runtime_error {
public:
    PassCancelled() : std::runtime_error("the pass was cancelled") {}
};

inline void throwIfCancelled(const std::stop_token& cancel) {
    if (cancel.stop_requested()) {
        throw PassCancelled();
    }
}

} // namespace norvalle
