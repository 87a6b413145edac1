/*
 * Restarts the program in two stages joined by the flag requested_. The first sets the flag,
 * closes the instance server and asks for the quit; the second, run after the quit, frees the lock
 * and starts the program if the flag is still set. A quit that is called off clears the flag, so a
 * later ordinary quit starts nothing.
 */
#include "app/shell/Relaunch.hpp"

#include "app/shell/InstanceServer.hpp"
#include "app/shell/OpenedLinks.hpp"
#include "app/shell/QuitController.hpp"
#include "core/base/Diagnostics.hpp"

#include <QCoreApplication>
#include <QProcess>
#include <utility>

namespace norvalle {
namespace {

// As the launch arguments are read: "-key value", but not "--option" or a lone "-".
bool isKeyArgument(const QString& argument) {
    return argument.size() > 1 && argument[0] == '-' && argument[1] != '-';
}

} // namespace

QStringList relaunchArguments(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // A key in last place has no value and is treated as a plain argument.
        if (isKeyArgument(argument) && index + 1 < arguments.size()) {
            // The user defaults' key of the language choice.
            if (argument != "-AppleLanguages")
                kept << argument << arguments[index + 1];
            // Steps over the value too, so one that begins with "-" is not taken for a key.
            ++index;
        } else if (norvalleLinks({argument}).isEmpty()) {
            kept << argument;
        }
    }
    return kept;
}

Relaunch::Relaunch(InstanceServer& server, QuitController& quit, QObject* parent)
    : QObject(parent), server_(server), quit_(quit) {
    // The user stayed after all: no new copy starts, and launches find this one again.
    connect(&quit_, &QuitController::calledOff, this, [this] {
        if (std::exchange(requested_, false))
            server_.listen();
    });
}

void Relaunch::request() {
    if (requested_)
        return;
    // Set before the quit is asked for, so that a quit called off at once still finds it.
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

bool Relaunch::finishThisProgram(const std::function<void()>& releaseLock) const {
    // The first argument is the program itself, which is passed separately.
    return finish(releaseLock, QCoreApplication::applicationFilePath(),
                  relaunchArguments(QCoreApplication::arguments().mid(1)),
                  [](const QString& program, const QStringList& arguments) {
                      return QProcess::startDetached(program, arguments);
                  });
}

} // namespace norvalle
