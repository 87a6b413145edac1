#pragma once

#include "app/services/VdirCalendarStore.hpp"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace norvalle {

// Runs the event loop until the store has answered every listing asked of it, the ones
// its answers lead to included, for about ten seconds at most; whether it has.
inline bool settledListings(const VdirCalendarStore& store) {
    for (int turns = 0; turns < 10000; ++turns) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (store.listingsUnderWay() == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return false;
}

} // namespace norvalle
