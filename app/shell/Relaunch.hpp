#pragma once

// Starting the program anew, so that a changed interface language takes effect.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace norvalle {

class InstanceServer;
class QuitController;

// The arguments the new copy gets: this copy's, without its norvalle: links (opened
// already) and without a one-run language ("-AppleLanguages code"), which would win
// over the choice just stored.
QStringList relaunchArguments(const QStringList& arguments);

// A new copy that asks a dying one to take over would end at once and leave no copy
// running, so the relaunch goes in this order: this copy stops listening for other
// launches, quits the normal way (the book written, the last push), and only once
// it has let go of the book is the new copy started, with the same program and
// arguments (see relaunchArguments).
class Relaunch final : public QObject {
    Q_OBJECT

public:
    // Starts a program with its arguments, detached; false when it did not start.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    Relaunch(InstanceServer& server, QuitController& quit, QObject* parent = nullptr);

    // Stops listening and asks for the quit; the new copy is started by finish().
    void request();
    bool isRequested() const { return requested_; }

    // Once the quit has ended and nothing of this copy writes the book any more: when a
    // relaunch was asked for, frees the book's lock and starts the new copy. True when
    // none was asked for or the new copy started.
    bool finish(const std::function<void()>& releaseLock, const QString& program,
                const QStringList& arguments, const Starter& start) const;
    // The same for this running program: its own file, its launch arguments as
    // relaunchArguments keeps them, started detached.
    bool finishThisProgram(const std::function<void()>& releaseLock) const;

private:
    InstanceServer& server_;
    QuitController& quit_;
    bool requested_ = false;
};

} // namespace norvalle
