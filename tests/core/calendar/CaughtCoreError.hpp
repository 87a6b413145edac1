#pragma once

#include "core/base/CoreError.hpp"

#include <gtest/gtest.h>

namespace norvalle {

// The CoreError that the action throws; a test failure when it throws none.
inline CoreError caughtCoreError(auto&& action) {
    try {
        action();
    } catch (const CoreError& error) {
        return error;
    }
    ADD_FAILURE() << "no CoreError thrown";
    return CoreError::invalidSetting("no error thrown");
}

} // namespace norvalle
