#pragma once

// A transport whose requests can be given up half-way, and the binding of one run's
// stop token to every request the run makes.

#include "core/cloud/HttpTransport.hpp"
#include "core/cloud/PassCancelled.hpp"

#include <memory>
#include <stop_token>
#include <utility>

namespace norvalle {

class StoppableTransport : public HttpTransport {
public:
    // As perform, but gives up with PassCancelled once `stop` is requested, also in the
    // middle of a transfer; nothing of the answer comes back then.
    virtual HttpResponse perform(const HttpRequest& request, std::stop_token stop) = 0;
    HttpResponse perform(const HttpRequest& request) override { return perform(request, {}); }
};

// The transport that a cloud client of one pass or request uses: every request carries
// that run's stop token, so that stopping the run aborts the request under way.
class StopBoundTransport final : public HttpTransport {
public:
    StopBoundTransport(std::shared_ptr<StoppableTransport> inner, std::stop_token stop)
        : inner_(std::move(inner)), stop_(std::move(stop)) {}

    HttpResponse perform(const HttpRequest& request) override {
        throwIfCancelled(stop_);
        return inner_->perform(request, stop_);
    }

private:
    std::shared_ptr<StoppableTransport> inner_;
    std::stop_token stop_;
};

} // namespace norvalle
