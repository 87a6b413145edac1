#pragma once

#include "app/model/state/AgendaUndo.hpp"
#include "app/model/state/StateOwner.hpp"
#include "app/model/state/ToastHolder.hpp"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace norvalle {

// Makes one operation, however many commits and nested changes it runs, into one
// undoable step. The outermost change takes the previous toast away and keeps, as its
// commits are told to noteWrite, what each line they change held before the first of
// them; when it closes it registers one step from those lines to what they hold then
// (only when they differ), hands the step the calendar undos collected meanwhile (and
// empties them in any case), and runs the calendar-copy pass for the own events that
// changed (also when none did). Nested changes only count the depth. Only the lines
// the change wrote are copied, never the whole state.
class ChangeWrapper {
public:
    // One undoable step of the state: the lines under `keys` as they were before the
    // change and as it left them (BookLine::restricted); the rest of the state is not
    // the step's.
    struct Step {
        GlobalState before;
        GlobalState after;
        LineKeys keys;
        std::vector<AgendaUndo> agendaUndos;
    };
    using RegisterStep = std::function<void(Step step)>;
    // Receives the identifiers of the own events whose record appeared, vanished or
    // changed (value or stamp), in ascending order.
    using SyncCopies = std::function<void(const std::vector<std::string>& changedEventIds)>;

    ChangeWrapper(StateOwner& owner, ToastHolder& toasts, RegisterStep registerStep,
                  SyncCopies syncCopies);

    // Runs body() inside a change and returns its result. A body that throws closes
    // its change with the depth put back and registers nothing.
    template <class Body> auto change(Body&& body) -> std::invoke_result_t<Body&> {
        open();
        DepthGuard guard{*this};
        if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
            body();
            guard.close();
        } else {
            auto result = body();
            guard.close();
            return result;
        }
    }

    // Open changes; 0 between operations.
    int undoDepth() const { return undoDepth_; }
    // Told by the commit of the lines it changed and what they held before; kept
    // while a change is open, for the lines no earlier commit of the change wrote.
    void noteWrite(const GlobalState& before, const LineKeys& changed);
    // Whether the lines the open change wrote so far hold other than before it: what
    // its close registers a step for, unless a later write of the change turns them
    // back. False when no change is open.
    bool changesState() const;
    // Where the operations of the open change append their calendar undos.
    std::vector<AgendaUndo>& pendingAgendaUndos() { return pendingAgendaUndos_; }

    // The own events whose record differs between the two states, whole or restricted
    // to the same lines.
    static std::vector<std::string> changedEventIds(const GlobalState& before,
                                                    const GlobalState& after);

private:
    struct DepthGuard {
        ChangeWrapper& wrapper;
        bool closed = false;
        void close() {
            closed = true;
            wrapper.closeOne();
        }
        ~DepthGuard() {
            if (!closed)
                wrapper.abandonOne();
        }
    };

    void open();
    void closeOne();
    void abandonOne();

    StateOwner& owner_;
    ToastHolder& toasts_;
    RegisterStep registerStep_;
    SyncCopies syncCopies_;
    int undoDepth_ = 0;
    GlobalState written_;
    LineKeys writtenKeys_;
    std::vector<AgendaUndo> pendingAgendaUndos_;
};

} // namespace norvalle
