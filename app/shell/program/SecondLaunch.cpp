#include "app/shell/program/SecondLaunch.hpp"

#include "app/shell/InstanceHandOver.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "app/storage/BookLock.hpp"

#include <chrono>

namespace norvalle {

void takeBookOrHandOver(const std::filesystem::path& dataFolder, const QStringList& arguments) {
    using namespace std::chrono_literals;
    const InstanceMessage message{arguments, qEnvironmentVariable("XDG_ACTIVATION_TOKEN")};
    const QString socket = instanceSocketName(dataFolder);
    // Short enough that a second launch ends within a second when the running copy
    // answers; tried again until the lock's patience has run out, since the running copy
    // may still be starting.
    const auto handOver = [&](std::optional<std::int32_t>) {
        return !socket.isEmpty() && handOverToRunningCopy(socket, message, 800ms);
    };
    acquireBookLock(dataFolder, handOver, 2s);
}

} // namespace norvalle
