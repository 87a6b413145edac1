#pragma once

#include "app/model/state/ChangeWrapper.hpp"
#include "app/model/state/Commit.hpp"
#include "app/model/state/ToastShelf.hpp"
#include "app/model/state/UndoManager.hpp"
#include "app/presentation/LocaleTexts.hpp"

#include <functional>
#include <string>

namespace norvalle {

// The undo and redo of state steps on the window's undo manager. A step does not put
// the old state back wholesale: it turns back, in the current state, exactly the
// records that differ between its two sides (so what other devices changed since
// stays), commits that as a new local change over the step's lines alone, tells in a
// toast which thing it turned back, and registers the opposite step.
class StateUndo {
public:
    // Every record collection a step turns back, the settings included.
    static const std::set<std::string, std::less<>> collections;
    // Told of the one thing an undo or redo turned back, for the views to follow it.
    using Follow = std::function<void(const std::string& trackerId)>;
    // Runs right before a step's records are turned back and gives what runs right
    // after, before its toast: there the calendar is put back as the step's agenda undos
    // say and the own events are copied again.
    using AroundRestore = std::function<std::function<void()>(const ChangeWrapper::Step& step)>;

    StateUndo(const StateOwner& owner, Commit& commit, ToastShelf& toasts, const LocaleTexts& texts,
              Follow follow);

    // The window's undo manager; none while there is no window, and then steps are lost.
    void attach(UndoManager* manager) { manager_ = manager; }
    UndoManager* manager() const { return manager_; }
    void setAroundRestore(AroundRestore aroundRestore) {
        aroundRestore_ = std::move(aroundRestore);
    }

    // Registers the step of a closed change (or the opposite of one just run).
    void registerStep(ChangeWrapper::Step step);

private:
    void run(const ChangeWrapper::Step& step);
    // The toast after an undo or redo: names the thing when exactly one changed.
    void announce(const ChangeWrapper::Step& step, bool redoing);
    // The title of a thing the step changed: as the step held it, else (when the step
    // changed only its occurrences) as the state holds it now.
    std::optional<std::string> title(const ChangeWrapper::Step& step,
                                     const std::string& trackerId) const;

    const StateOwner& owner_;
    Commit& commit_;
    ToastShelf& toasts_;
    const LocaleTexts& texts_;
    Follow follow_;
    AroundRestore aroundRestore_;
    UndoManager* manager_ = nullptr;
};

// The agenda undo that reverses `undo` once it ran: a write becomes a removal and the
// other way round, a move goes back to where it came from.
AgendaUndo oppositeAgendaUndo(const AgendaUndo& undo);

} // namespace norvalle
