#pragma once

#include "core/cloud/CloudClient.hpp"
#include "core/cloud/CloudError.hpp"
#include "tests/support/cloud/TestCloudService.hpp"

#include <gtest/gtest.h>

namespace norvalle {

// A running test service with one account and one signed-in device.
class CloudFixture : public ::testing::Test {
protected:
    static constexpr const char* email = "ada@example.org";
    static constexpr const char* password = "correct horse battery";
    static constexpr const char* deviceId = "mac-0a1b2c3d";

    void SetUp() override {
        service.addAccount(email, password);
        token = service.signIn(email, deviceId);
    }

    CloudClient signedIn(std::optional<std::string> region = std::nullopt) const {
        return service.client(token, std::move(region));
    }

    // The request the service received last.
    testing::ServiceRequest last() const { return service.requests().back(); }

    testing::TestCloudService service;
    std::string token;
};

// Runs the call and returns the CloudError it failed with.
template <class Call> CloudError cloudFailure(Call&& call) {
    try {
        call();
    } catch (const CloudError& error) {
        return error;
    }
    ADD_FAILURE() << "the call did not fail";
    return CloudError("none", -1);
}

} // namespace norvalle
