// Opening and closing changes: the lines written, toast, undo step and copy pass.
#include "app/model/state/ChangeWrapper.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"

namespace norvalle {

ChangeWrapper::ChangeWrapper(StateOwner& owner, ToastHolder& toasts, RegisterStep registerStep,
                             SyncCopies syncCopies)
    : owner_(owner), toasts_(toasts), registerStep_(std::move(registerStep)),
      syncCopies_(std::move(syncCopies)) {}

void ChangeWrapper::open() {
    // Only the outermost change resets the record; a nested one doing so would lose what the outer
    // change's lines held at its start.
    if (undoDepth_ == 0) {
        written_ = GlobalState();
        writtenKeys_.clear();
        toasts_.clearToast();
    }
    ++undoDepth_;
}

void ChangeWrapper::noteWrite(const GlobalState& before, const LineKeys& changed) {
    if (undoDepth_ == 0)
        return;
    for (const std::string& key : changed) {
        // insert reports whether the key is new, so only the first write of a line keeps its
        // earlier content. A line going from A to B and then to C in two commits keeps A, and the
        // step leads from A to C.
        if (writtenKeys_.insert(key).second)
            copyLine(written_, key, before);
    }
}

bool ChangeWrapper::changesState() const {
    // Both sides hold the same lines, so a line written and then turned back compares equal.
    return undoDepth_ > 0 && restricted(owner_.state(), writtenKeys_) != written_;
}

void ChangeWrapper::closeOne() {
    if (--undoDepth_ > 0)
        return;
    // The members are emptied before the callbacks run, with the depth already at 0, so a change
    // opened from a callback starts with a record of its own.
    GlobalState before = std::move(written_);
    LineKeys keys = std::move(writtenKeys_);
    written_ = GlobalState();
    writtenKeys_.clear();
    std::vector<AgendaUndo> agendaUndos = std::move(pendingAgendaUndos_);
    pendingAgendaUndos_.clear();
    GlobalState after = restricted(owner_.state(), keys);
    // Worked out before both states are moved into the step.
    std::vector<std::string> changedEvents = changedEventIds(before, after);
    if (after != before)
        registerStep_(
            Step{std::move(before), std::move(after), std::move(keys), std::move(agendaUndos)});
    syncCopies_(changedEvents);
}

void ChangeWrapper::abandonOne() {
    // A nested change that throws leaves its lines in the record: if the outer body catches the
    // exception and goes on, its step still covers them. Commits already made stay in the state in
    // either case.
    if (--undoDepth_ > 0)
        return;
    written_ = GlobalState();
    writtenKeys_.clear();
    pendingAgendaUndos_.clear();
}

std::vector<std::string> ChangeWrapper::changedEventIds(const GlobalState& before,
                                                        const GlobalState& after) {
    std::vector<std::string> changed;
    auto left = before.events.begin();
    auto right = after.events.begin();
    // Both maps are ordered by identifier: one walk finds every difference.
    while (left != before.events.end() || right != after.events.end()) {
        // The smaller identifier is missing on the other side. With a and c before, and b and a
        // changed c after, the walk gives a, then b, then c.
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
