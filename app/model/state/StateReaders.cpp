/*
 * Waits for the tasks the header's templates start, and drops the futures of those that ended.
 */
#include "app/model/state/StateReaders.hpp"

#include <algorithm>
#include <chrono>

namespace norvalle {

StateReaders::~StateReaders() {
    await();
    for (std::future<void>& dropping : lettingGo_)
        dropping.wait();
}

void StateReaders::await() {
    for (std::future<void>& reading : underWay_)
        reading.wait();
    underWay_.clear();
}

void StateReaders::forgetLetGo() {
    std::erase_if(lettingGo_, [](const std::future<void>& dropping) {
        // A zero wait only polls; destroying an unfinished std::async future would block the
        // owner's thread.
        return dropping.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

} // namespace norvalle
