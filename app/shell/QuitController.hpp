#pragma once

#include "app/storage/StateStore.hpp"
#include "core/records/GlobalState.hpp"

#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

namespace norvalle {

// The one way the program ends, whatever asked (the menu, the window's close, a
// signal, the session's end, the relaunch): the whole state is written to the book
// while the interface waits, the save time is recorded only when the write landed,
// then the sync driver may push the last changes; `finished` is emitted once, when
// the process may end. Requests after the first are ignored.
class QuitController final : public QObject {
    Q_OBJECT

public:
    // What the quit reads of the model, at the moment of the request.
    struct Book {
        std::function<bool()> isUnavailable;
        std::function<GlobalState()> state;
        StateStore* store;
    };
    // Starts the last push and returns true when one runs, calling `done` on the
    // interface thread once it has ended or was given up; false when there is
    // nothing to push.
    using LastPush = std::function<bool(std::function<void()> done)>;
    using Now = std::function<std::chrono::system_clock::time_point()>;

    explicit QuitController(Now now, QObject* parent = nullptr);

    // Set once the main window shows the model; before that a quit saves nothing.
    void setBook(Book book) { book_ = std::move(book); }
    void setLastPush(LastPush push) { lastPush_ = std::move(push); }

    void requestQuit();
    bool isQuitting() const { return quitting_; }

signals:
    void finished();

private:
    void save();

    Now now_;
    std::optional<Book> book_;
    LastPush lastPush_;
    bool quitting_ = false;
};

} // namespace norvalle
