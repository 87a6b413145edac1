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
    // answers.
    const auto handOver = [&] { return handOverToRunningCopy(socket, message, 800ms); };
    // After the lock's patience, the running copy may have begun listening meanwhile.
    acquireBookLock(
        dataFolder, [&](std::optional<std::int32_t>) { handOver(); }, 2s, handOver);
}

} // namespace norvalle
