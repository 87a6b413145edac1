/*
 * Runs the change wrapper against the real commit of CommitFixture. A test opens a change, commits
 * inside it, and the commit's `written` callback passes the state before and the changed line keys
 * to `noteWrite`. When the outermost change closes, the wrapper hands over at most one step and
 * one copy pass, which the fixture collects in `steps` and `copyPasses`. Nested changes share the
 * depth, the pending agenda undos and the step of the change around them.
 */
#include "app/model/state/ChangeWrapper.hpp"

#include "core/journal/BookLine.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/state/CommitFixture.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace norvalle {
namespace {

// Holds a toast text as the model's toast would.
struct HeldToast : ToastHolder {
    std::optional<std::string> toast;
    void clearToast() override { toast.reset(); }
};

class ChangeWrapperTest : public CommitFixture {
protected:
    void SetUp() override {
        CommitFixture::SetUp();
        wrapper = std::make_unique<ChangeWrapper>(
            owner, toasts, [this](ChangeWrapper::Step step) { steps.push_back(std::move(step)); },
            [this](const std::vector<std::string>& ids) { copyPasses.push_back(ids); });
        // The fixture's commit looks `written` up at each call, so it can be set after the commit
        // was built. Without it the wrapper would hear of no write and would have no step to hand
        // over.
        written = [this](const GlobalState& before, const LineKeys& changed) {
            wrapper->noteWrite(before, changed);
        };
    }

    void setSettingCommit(const std::string& key, const std::string& value) {
        (*commit)([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            setSetting(state, key, value, stamp, device);
        });
    }

    // Everything but the id and the title is fixed, so putting an event again with the same title
    // offers equal content.
    static Event ownEvent(const std::string& id, const char* title) {
        Event event;
        event.id = id;
        event.title = title;
        event.allDay = true;
        event.startDate = event.endDate = CalendarDate::parse("2025-03-20");
        return event;
    }

    HeldToast toasts;
    // The wrapper's callbacks write to these two vectors. They are declared before the wrapper, so
    // they are destroyed after it.
    std::vector<ChangeWrapper::Step> steps;
    std::vector<std::vector<std::string>> copyPasses;
    std::unique_ptr<ChangeWrapper> wrapper;
};

TEST_F(ChangeWrapperTest, NestedChangesMakeOneStepOverTheLinesTheyWroteAndOneCopyPass) {
    // These two commits run with no change open and so give no step: `steps` holds a single one at
    // the end, from the change below.
    setSettingCommit("theme", "dark");
    setSettingCommit("untouched", "yes");
    auto before = owner.current;
    int result = wrapper->change([&] {
        setSettingCommit("theme", "light");
        wrapper->pendingAgendaUndos().push_back(
            {"o1", "Dentist", CalendarDate::parse("2025-03-20"), "09:00", {}, {}, false, {}});
        EXPECT_EQ(wrapper->undoDepth(), 1);
        return wrapper->change([&] {
            EXPECT_EQ(wrapper->undoDepth(), 2);
            setSettingCommit("news.read", "a1");
            return 42;
        });
    });

    EXPECT_EQ(result, 42);
    EXPECT_EQ(wrapper->undoDepth(), 0);
    ASSERT_EQ(steps.size(), 1u);
    // The step covers the writes of both levels, but neither "untouched" nor any other line that
    // was only there before.
    const LineKeys written{"settings/news.read", "settings/theme"};
    EXPECT_EQ(steps[0].keys, written);
    EXPECT_EQ(steps[0].before.settings.at("theme").value, "dark") << "before the first write";
    EXPECT_EQ(steps[0].before, restricted(before, written));
    EXPECT_EQ(steps[0].after, restricted(owner.current, written));
    ASSERT_EQ(steps[0].agendaUndos.size(), 1u);
    EXPECT_EQ(steps[0].agendaUndos[0].occurrenceId, "o1");
    EXPECT_TRUE(wrapper->pendingAgendaUndos().empty());
    // One pass with an empty list: the change closed once at the outermost level and touched
    // settings, no events.
    EXPECT_EQ(copyPasses, std::vector<std::vector<std::string>>{{}});
}

TEST_F(ChangeWrapperTest, OnlyTheOutermostChangeTakesThePreviousToastAway) {
    toasts.toast = "toast.done";
    wrapper->change([&] {
        // The old toast goes before the body runs, so a toast the body itself shows is still there
        // after the change has closed.
        EXPECT_EQ(toasts.toast, std::nullopt);
        toasts.toast = "toast.shownByTheOperation";
        wrapper->change([&] { toasts.toast = "toast.shownByANestedChange"; });
        EXPECT_EQ(toasts.toast, "toast.shownByANestedChange");
    });
    EXPECT_EQ(toasts.toast, "toast.shownByANestedChange");
}

TEST_F(ChangeWrapperTest, NoStepWithoutAChange) {
    wrapper->change([&] {
        // An agenda undo alone makes no step. It must still be dropped at the close, or the next
        // change would register it as its own.
        wrapper->pendingAgendaUndos().push_back(
            {"o1", "Dentist", CalendarDate::parse("2025-03-20"), {}, {}, {}, true, {}});
    });
    // A commit that writes nothing new leaves an equal state.
    wrapper->change(
        [&] { (*commit)([](GlobalState&, const std::string&, const std::string&) {}); });

    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(wrapper->pendingAgendaUndos().empty());
    EXPECT_EQ(copyPasses, (std::vector<std::vector<std::string>>{{}, {}}));
    // The one notice comes from the empty commit of the second change; the first change commits
    // nothing.
    EXPECT_EQ(notice.changes, 1);
}

TEST_F(ChangeWrapperTest, TheOpenChangeTellsWhetherItHasAStepToRegister) {
    EXPECT_FALSE(wrapper->changesState()) << "no change is open";
    wrapper->change([&] {
        (*commit)([](GlobalState&, const std::string&, const std::string&) {});
        EXPECT_FALSE(wrapper->changesState()) << "an empty commit";
        setSettingCommit("theme", "dark");
        // The nested change commits nothing new itself. The answer stays true because the question
        // is put to the whole open change, not to its innermost level.
        wrapper->change([&] {
            (*commit)([](GlobalState&, const std::string&, const std::string&) {});
            EXPECT_TRUE(wrapper->changesState()) << "the outer change's write counts";
        });
    });
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_FALSE(wrapper->changesState());
}

TEST_F(ChangeWrapperTest, TheCopyPassGetsExactlyTheOwnEventsThatChanged) {
    (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
        putEvent(state, ownEvent("ev-changed", "Before"), stamp, device);
        putEvent(state, ownEvent("ev-removed", "Gone soon"), stamp, device);
        putEvent(state, ownEvent("ev-kept", "Kept"), stamp, device);
    });
    // The second round of puts offers a later stamp, so "ev-kept" shows that equal content written
    // at a later time does not count as a change.
    now += std::chrono::seconds(1);
    wrapper->change([&] {
        (*commit)([](GlobalState& state, const std::string& stamp, const std::string& device) {
            putEvent(state, ownEvent("ev-added", "New"), stamp, device);
            putEvent(state, ownEvent("ev-changed", "After"), stamp, device);
            deleteEvent(state, "ev-removed", stamp, device);
            putEvent(state, ownEvent("ev-kept", "Kept"), stamp, device);
        });
    });
    wrapper->change([&] { setSettingCommit("theme", "dark"); });

    // Added, changed and removed events are all named, in id order. The theme change has a pass of
    // its own, with an empty list.
    EXPECT_EQ(copyPasses, (std::vector<std::vector<std::string>>{
                              {"ev-added", "ev-changed", "ev-removed"}, {}}));
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(ChangeWrapperTest, ABodyThatThrowsLeavesTheDepthBalanced) {
    EXPECT_THROW(wrapper->change([&] {
        wrapper->pendingAgendaUndos().push_back(
            {"o1", "Dentist", CalendarDate::parse("2025-03-20"), {}, {}, {}, true, {}});
        // The exception passes through both levels. Each must lower the depth on the way out, or
        // later changes would be taken for nested ones and never close as the outermost.
        wrapper->change([&]() -> int { throw std::runtime_error("refused"); });
    }),
                 std::runtime_error);
    EXPECT_EQ(wrapper->undoDepth(), 0);
    EXPECT_TRUE(wrapper->pendingAgendaUndos().empty());
    EXPECT_TRUE(steps.empty());

    auto before = owner.current;
    wrapper->change([&] { setSettingCommit("theme", "dark"); });
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].before, restricted(before, {"settings/theme"}));
    // The undo pushed before the throw must not turn up in the step of the next change.
    EXPECT_TRUE(steps[0].agendaUndos.empty());
}

} // namespace
} // namespace norvalle
