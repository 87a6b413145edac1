// Opening and closing changes: snapshot, toast, undo step and copy pass.
#include "app/model/state/ChangeWrapper.hpp"

namespace norvalle {

ChangeWrapper::ChangeWrapper(StateOwner& owner, ToastHolder& toasts, RegisterStep registerStep,
                             SyncCopies syncCopies)
    : owner_(owner), toasts_(toasts), registerStep_(std::move(registerStep)),
      syncCopies_(std::move(syncCopies)) {}

void ChangeWrapper::open() {
    if (undoDepth_ == 0) {
        snapshot_ = owner_.state();
        toasts_.clearToast();
    }
    ++undoDepth_;
}

void ChangeWrapper::closeOne() {
    if (--undoDepth_ > 0)
        return;
    GlobalState before = std::move(snapshot_);
    snapshot_ = GlobalState();
    std::vector<AgendaUndo> agendaUndos = std::move(pendingAgendaUndos_);
    pendingAgendaUndos_.clear();
    if (owner_.state() != before)
        registerStep_(Step{before, owner_.state(), std::move(agendaUndos)});
    syncCopies_(changedEventIds(before, owner_.state()));
}

void ChangeWrapper::abandonOne() {
    if (--undoDepth_ > 0)
        return;
    snapshot_ = GlobalState();
    pendingAgendaUndos_.clear();
}

std::vector<std::string> ChangeWrapper::changedEventIds(const GlobalState& before,
                                                        const GlobalState& after) {
    std::vector<std::string> changed;
    auto left = before.events.begin();
    auto right = after.events.begin();
    // Both maps are ordered by identifier: one walk finds every difference.
    while (left != before.events.end() || right != after.events.end()) {
        if (right == after.events.end() ||
            (left != before.events.end() && left->first < right->first)) {
            changed.push_back((left++)->first);
        } else if (left == before.events.end() || right->first < left->first) {
            changed.push_back((right++)->first);
        } else {
            if (!(left->second == right->second))
                changed.push_back(left->first);
            ++left;
            ++right;
        }
    }
    return changed;
}

} // namespace norvalle
