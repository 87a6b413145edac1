#pragma once

#include "app/storage/BookUnavailability.hpp"
#include "app/storage/StateStore.hpp"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace norvalle {

// The book's first load, begun as soon as the lock allows it so that the book is read on
// its own thread while the rest of the program is made. The model takes it over.
struct StartedBookLoad {
    std::unique_ptr<StateStore> store;
    // The lock's answer; the book is read only when it may open.
    BookLockCheck lock;
    // The load under way; not valid when the lock kept the book closed.
    std::future<std::optional<GlobalState>> loaded;

    // Makes the store, asks `lockBook` (none: the book may open) and starts the load.
    static StartedBookLoad start(UserDefaults& defaults, const std::filesystem::path& dataFolder,
                                 const std::filesystem::path& machineId,
                                 const std::function<BookLockCheck()>& lockBook);
};

} // namespace norvalle
