#pragma once

// Waits until what a change asked of the book and the calendars is done: the book holds
// every save handed to it, the window's thread heard of it, and the calendar store answered
// every listing and look the passes asked meanwhile.

#include "app/model/AppModel.hpp"
#include "app/services/VdirCalendarStore.hpp"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace norvalle {

// `store` is the vdir store under the model, if any: its listings are waited for too.
inline bool settledModel(AppModel& model, const VdirCalendarStore* store = nullptr) {
    int quietRounds = 0;
    for (int round = 0; round < 20000; ++round) {
        model.stateStore().database.sync([](BookDatabase&) {});
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const bool quiet = model.bookHoldsEverySave() && (!store || store->listingsUnderWay() == 0);
        quietRounds = quiet ? quietRounds + 1 : 0;
        if (quietRounds == 3)
            return true;
        if (!quiet)
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return false;
}

} // namespace norvalle
