// The two stacks of undo steps and the running of one step.
#include "app/model/state/UndoManager.hpp"

#include <stdexcept>

namespace norvalle {

void UndoManager::beginGroup() {
    ++groupingLevel_;
}

void UndoManager::endGroup() {
    if (groupingLevel_ == 0)
        throw std::logic_error("UndoManager: endGroup without an open group");
    if (--groupingLevel_ > 0)
        return;
    Step step = std::move(openGroup_);
    openGroup_.clear();
    if (step.empty())
        return;
    // The step a running undo collects is what redoes it, and the other way round.
    (isUndoing_ ? redoSteps_ : undoSteps_).push_back(std::move(step));
}

void UndoManager::registerStep(Handler handler) {
    if (!isUndoing_ && !isRedoing_)
        redoSteps_.clear();
    beginGroup();
    openGroup_.push_back(std::move(handler));
    endGroup();
}

bool UndoManager::undo() {
    return runNewest(undoSteps_, isUndoing_);
}

bool UndoManager::redo() {
    return runNewest(redoSteps_, isRedoing_);
}

bool UndoManager::runNewest(std::vector<Step>& from, bool& runningFlag) {
    if (isUndoing_ || isRedoing_)
        return false;
    if (groupingLevel_ > 0)
        throw std::logic_error("UndoManager: undo or redo inside an open group");
    if (from.empty())
        return false;
    Step step = std::move(from.back());
    from.pop_back();

    // Flags and group are put back even when a handler throws; what it registered
    // before is dropped with its unfinished group.
    struct Running {
        UndoManager& manager;
        bool& flag;
        bool finished = false;
        ~Running() {
            if (!finished) {
                manager.openGroup_.clear();
                manager.groupingLevel_ = 0;
            }
            flag = false;
        }
    } running{*this, runningFlag};

    runningFlag = true;
    beginGroup();
    for (auto handler = step.rbegin(); handler != step.rend(); ++handler)
        (*handler)();
    endGroup();
    running.finished = true;
    return true;
}

void UndoManager::removeAll() {
    undoSteps_.clear();
    redoSteps_.clear();
}

} // namespace norvalle
