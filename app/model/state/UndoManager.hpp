#pragma once

#include <functional>
#include <vector>

namespace norvalle {

// The undo history of the window: a stack of steps to undo and a stack of steps to
// redo. A step is a group of handlers registered together; undoing it runs them
// newest first, and what they register meanwhile forms the step that redoes it (and
// the other way round), so a handler that registers its opposite makes its step
// redoable. Not a QUndoStack: there, pushing a command runs it, and one list with an
// index cannot hold steps that are made while another runs.
//
// Registration outside a group and outside an undo or redo forms a step of its own;
// inside beginGroup/endGroup, the registrations of the outermost group form one step.
// A registration made while not undoing or redoing forgets every redo step.
class UndoManager {
public:
    using Handler = std::function<void()>;

    // Groups nest; only the outermost one makes a step, and only when something was
    // registered in it. Ending a group that is not open is a std::logic_error.
    void beginGroup();
    void endGroup();
    int groupingLevel() const { return groupingLevel_; }

    void registerStep(Handler handler);

    bool canUndo() const { return !undoSteps_.empty(); }
    bool canRedo() const { return !redoSteps_.empty(); }
    // Run the newest step of their stack; false when there is none or an undo or redo
    // is already running. With a group open they are a std::logic_error.
    bool undo();
    bool redo();
    bool isUndoing() const { return isUndoing_; }
    bool isRedoing() const { return isRedoing_; }

    // Forgets every step of both stacks.
    void removeAll();

private:
    using Step = std::vector<Handler>;

    bool runNewest(std::vector<Step>& from, bool& runningFlag);

    std::vector<Step> undoSteps_;
    std::vector<Step> redoSteps_;
    Step openGroup_;
    int groupingLevel_ = 0;
    bool isUndoing_ = false;
    bool isRedoing_ = false;
};

} // namespace norvalle
