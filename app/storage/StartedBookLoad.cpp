/*
 * Makes the store, then asks the lock, and queues the first load only when the lock gives no
 * refusal.
 */
#include "app/storage/StartedBookLoad.hpp"

namespace norvalle {

StartedBookLoad StartedBookLoad::start(UserDefaults& defaults,
                                       const std::filesystem::path& dataFolder,
                                       const std::filesystem::path& machineId,
                                       const std::function<BookLockCheck()>& lockBook) {
    // The braces evaluate in order, so the store is made before `lockBook` is called.
    StartedBookLoad started{std::make_unique<StateStore>(defaults, dataFolder, machineId),
                            lockBook ? lockBook() : BookLockCheck{},
                            {}};
    if (!started.lock.refusal)
        started.loaded = started.store->startLoad();
    return started;
}

} // namespace norvalle
