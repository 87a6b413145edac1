#include "app/shell/Relaunch.hpp"

#include "app/shell/InstanceServer.hpp"
#include "app/shell/QuitController.hpp"
#include "core/base/Diagnostics.hpp"

namespace norvalle {

Relaunch::Relaunch(InstanceServer& server, QuitController& quit, QObject* parent)
    : QObject(parent), server_(server), quit_(quit) {}

void Relaunch::request() {
    if (requested_)
        return;
    requested_ = true;
    server_.close();
    quit_.requestQuit();
}

bool Relaunch::finish(const std::function<void()>& releaseLock, const QString& program,
                      const QStringList& arguments, const Starter& start) const {
    if (!requested_)
        return true;
    releaseLock();
    if (start(program, arguments))
        return true;
    Diagnostics::report("Relaunch", "the new copy did not start");
    return false;
}

} // namespace norvalle
