#include "app/shell/program/SecondLaunch.hpp"

#include "app/shell/EndingCopyMark.hpp"
#include "app/shell/InstanceHandOver.hpp"
#include "app/shell/InstanceSocketName.hpp"
#include "app/shell/OpenedLinks.hpp"
#include "app/storage/BookLock.hpp"
#include "core/base/Diagnostics.hpp"

#include <QLocalSocket>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace norvalle {
namespace {

// Whether a copy answers on the hand-over socket, without handing it anything.
bool runningCopyListens(const QString& socketName) {
    if (socketName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketName);
    const bool connected = socket.waitForConnected(800);
    socket.abort();
    return connected;
}

} // namespace

std::optional<int> takeBookOrHandOver(const std::filesystem::path& dataFolder,
                                      const QString& socket, const QStringList& arguments) {
    using namespace std::chrono_literals;
    const InstanceMessage message{arguments, qEnvironmentVariable("XDG_ACTIVATION_TOKEN")};
    const bool fits = encodeInstanceMessage(message).size() <= maxInstanceMessageBytes;
    // Short enough that a second launch ends within a second when the running copy
    // answers; tried again until the lock's patience has run out, since the running copy
    // may still be starting.
    const auto handOver = [&](std::optional<std::int32_t>) {
        return fits && !socket.isEmpty() && handOverToRunningCopy(socket, message, 800ms);
    };
    // The running copy is asked before the lock: it answers whatever became of the lock
    // file (removed by a cleaning tool, unusable, on a file system without locks), and a
    // copy that shows the closed book takes the launch as well. Where no copy listens the
    // connection fails at once.
    if (handOver(std::nullopt)) {
        reportHandedOver(holderOfBook(dataFolder));
        return 0;
    }
    if (!fits && runningCopyListens(socket)) {
        // The running copy holds the book and cannot be handed what this launch carries:
        // waiting for its lock would only end on the closed book's screen.
        Diagnostics::report("SingleInstance",
                            "the launch's links are too long to hand over to the running copy (" +
                                std::to_string(encodeInstanceMessage(message).size()) +
                                " bytes, at most " + std::to_string(maxInstanceMessageBytes) +
                                "); they are not opened, and this launch ends");
        return 1;
    }
    if (!fits)
        Diagnostics::report("SingleInstance",
                            "the launch's links are too long to hand over to a running copy");
    // A copy that quit without waiting for the disk of the book keeps its lock until that
    // disk has answered its last write, however long that takes: this launch takes the book
    // once that copy has ended (its window says so meanwhile), where waiting for the lock's
    // patience alone would open it on the closed book, naming the ending copy's holder.
    if (EndingCopyMark::isRaised(dataFolder)) {
        Diagnostics::report("SingleInstance", "a copy that quit without waiting for the disk "
                                              "of the book still ends; this launch runs once "
                                              "it has ended");
        while (EndingCopyMark::isRaised(dataFolder))
            std::this_thread::sleep_for(100ms);
    }
    // A launch that carries a link waits longer for a copy that is still starting, so
    // that the copy holding the book opens it. A copy on another machine never listens
    // here: the link waits in this launch's window for the book instead.
    const bool waitsForCopy = fits && !norvalleLinks(arguments).isEmpty() &&
                              BookLockHolder::read(dataFolder).isOnThisMachine();
    const auto patience = waitsForCopy ? 30s : 2s;
    if (acquireBookLock(dataFolder, handOver, patience))
        return 0;
    return std::nullopt;
}

} // namespace norvalle
