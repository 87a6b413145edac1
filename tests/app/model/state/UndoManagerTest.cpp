/*
 * Tests undo and redo built from closures: a handler that runs may register the way back, and that
 * registration becomes the step for the opposite direction. Counter does this for one integer, and
 * run() drives it from short scripts so that many sequences fit in a table. The later tests
 * register handlers directly to look at direction flags, order, nesting, misuse and exceptions.
 */
#include "app/model/state/UndoManager.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace norvalle {
namespace {

// A value whose every change registers the change back, as the model's steps do.
struct Counter {
    UndoManager& undo;
    int value = 0;

    // The handler calls set() again, so undoing a change registers its redo. After s1 s2 the steps
    // restore 0 and 1; undo runs set(1), which registers a step back to 2. The handler holds a
    // pointer to this counter, which must stay in place while steps can still run.
    void set(int newValue) {
        int old = value;
        value = newValue;
        undo.registerStep([this, old] { set(old); });
    }
};

// Runs a script of space-separated words: "s<n>" sets the counter, "u" undoes, "r"
// redoes, "(" and ")" open and close a group, "x" removes every step.
void run(const std::string& script, UndoManager& manager, Counter& counter) {
    // Unknown words are skipped silently, so a typing slip in a script shows up only as a wrong
    // result. An "s" without a number makes std::stoi throw.
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
        if (word[0] == 's')
            counter.set(std::stoi(word.substr(1)));
        else if (word == "u")
            manager.undo();
        else if (word == "r")
            manager.redo();
        else if (word == "(")
            manager.beginGroup();
        else if (word == ")")
            manager.endGroup();
        else if (word == "x")
            manager.removeAll();
    }
}

TEST(UndoManager, StacksFollowTheScript) {
    struct Case {
        const char* script;
        int value;
        bool canUndo;
        bool canRedo;
    };
    // In "s1 s2 u s5 u" the first undo gives 1, s5 drops the redo to 2 and registers a way back to
    // 1, and the last undo returns there with s1 still undoable. In "( ) s4 u" the empty group
    // must leave no step behind, or canUndo would still be true at the end.
    for (const Case& c : std::vector<Case>{
             {"", 0, false, false},
             {"u r", 0, false, false},
             {"s1 s2", 2, true, false},
             {"s1 s2 u", 1, true, true},
             {"s1 s2 u u", 0, false, true},
             {"s1 s2 u u r r", 2, true, false},
             {"s1 s2 u u r", 1, true, true},
             // A new change forgets what could be redone.
             {"s1 s2 u s5", 5, true, false},
             {"s1 s2 u s5 u", 1, true, true},
             // A group is one step; nested groups belong to the outermost.
             {"( s1 s2 ) u", 0, false, true},
             {"( s1 s2 ) u r", 2, true, false},
             {"( s1 ( s2 ) s3 ) u", 0, false, true},
             {"( ) s4 u", 0, false, true},
             {"s1 s2 u x", 1, false, false},
         }) {
        UndoManager manager;
        Counter counter{manager};
        run(c.script, manager, counter);
        EXPECT_EQ(counter.value, c.value) << c.script;
        EXPECT_EQ(manager.canUndo(), c.canUndo) << c.script;
        EXPECT_EQ(manager.canRedo(), c.canRedo) << c.script;
        EXPECT_EQ(manager.groupingLevel(), 0) << c.script;
    }
}

TEST(UndoManager, HandlersSeeWhichWayTheyRun) {
    UndoManager manager;
    std::vector<std::string> seen;
    // The closure captures the variable that holds it, so it can register itself again on each
    // run. That leaves one step for the other direction after every undo or redo.
    std::function<void()> step = [&] {
        seen.push_back(manager.isUndoing() ? "undoing" : manager.isRedoing() ? "redoing" : "none");
        manager.registerStep(step);
    };
    manager.registerStep(step);
    EXPECT_TRUE(manager.undo());
    EXPECT_TRUE(manager.redo());
    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(seen, (std::vector<std::string>{"undoing", "redoing", "undoing"}));
    EXPECT_FALSE(manager.isUndoing());
    EXPECT_FALSE(manager.isRedoing());
}

TEST(UndoManager, AStepRunsItsHandlersNewestFirstAndCannotBeRedoneWithoutRegistrations) {
    UndoManager manager;
    std::string order;
    manager.beginGroup();
    manager.registerStep([&] { order += "a"; });
    manager.registerStep([&] { order += "b"; });
    manager.endGroup();
    EXPECT_TRUE(manager.undo());
    // The later change is reverted before the earlier one it may build on. Neither handler
    // registers anything, so the undo leaves nothing to redo.
    EXPECT_EQ(order, "ba");
    EXPECT_FALSE(manager.canRedo());
    EXPECT_FALSE(manager.undo());
}

TEST(UndoManager, RegistrationsWhileRedoingKeepTheOtherRedoSteps) {
    UndoManager manager;
    Counter counter{manager};
    // Three undos leave three redo steps, and one redo brings the value to 1. The set() inside
    // that redo must not empty the redo steps as a fresh change does, or 2 and 3 could not be
    // reached.
    run("s1 s2 s3 u u u r", manager, counter);
    EXPECT_EQ(counter.value, 1);
    EXPECT_TRUE(manager.redo());
    EXPECT_TRUE(manager.redo());
    EXPECT_EQ(counter.value, 3);
}

TEST(UndoManager, UndoInsideAHandlerDoesNothing) {
    UndoManager manager;
    Counter counter{manager};
    counter.set(1);
    // The inner call returns false and the outer undo uses up only this step, so the value stays 1
    // until the next undo.
    manager.registerStep([&] { EXPECT_FALSE(manager.undo()); });
    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(counter.value, 1);
    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(counter.value, 0);
}

TEST(UndoManager, MisusedGroupsAreLogicErrors) {
    UndoManager manager;
    EXPECT_THROW(manager.endGroup(), std::logic_error);
    manager.registerStep([] {});
    manager.beginGroup();
    // The refused undo does not use up the step registered above; it can still be undone once the
    // group is closed.
    EXPECT_THROW(manager.undo(), std::logic_error);
    manager.endGroup();
    EXPECT_TRUE(manager.undo());
}

TEST(UndoManager, AThrowingHandlerLeavesTheManagerUsable) {
    UndoManager manager;
    Counter counter{manager};
    counter.set(1);
    manager.registerStep([&] {
        // This registers a way back to 1 before the throw. That half-made redo is dropped, and so
        // is the failing step, so the next undo runs the handler from set(1) and gives 0.
        counter.set(7);
        throw std::runtime_error("failed");
    });
    EXPECT_THROW(manager.undo(), std::runtime_error);
    EXPECT_FALSE(manager.isUndoing());
    EXPECT_EQ(manager.groupingLevel(), 0);
    EXPECT_FALSE(manager.canRedo());
    EXPECT_TRUE(manager.undo());
    EXPECT_EQ(counter.value, 0);
}

} // namespace
} // namespace norvalle
