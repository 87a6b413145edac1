#include "app/shell/program/SecondLaunch.hpp"

#include "app/shell/InstanceHandOver.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "app/shell/OpenedLinks.hpp"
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
    // A launch that carries a link waits longer for a copy that is still starting: the
    // link exists nowhere else, and giving up would lose it.
    const auto patience = norvalleLinks(arguments).isEmpty() ? 2s : 30s;
    acquireBookLock(dataFolder, handOver, patience);
}

} // namespace norvalle
