// What the model tells its book of the lines it changed and no save handed yet, which the
// end of a run writes in place of the whole state.
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/model/state/ActionFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class AppModelUnsavedLinesTest : public AppModelFixture {
protected:
    const std::optional<std::set<std::string>>& unsaved() {
        return model->stateStore().database.unsavedLines().keys();
    }
};

// The state a load gave is the book's own and every commit hands its lines; a state set
// whole leaves unknown what changed, so that the end compares the whole state.
TEST_F(AppModelUnsavedLinesTest, ALoadedBookAndItsCommitsLeaveNothingUnsaved) {
    makeModel();
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "share.name", "Ada", stamp, device);
    });
    makeModel();
    ASSERT_TRUE(model->state().settings.contains("share.name"));
    ASSERT_TRUE(unsaved());
    EXPECT_TRUE(unsaved()->empty());
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "theme", "dark", stamp, device);
    });
    ASSERT_TRUE(unsaved());
    EXPECT_TRUE(unsaved()->empty()) << "handed with the commit";

    GlobalState whole = model->state();
    whole.settings.erase("theme");
    model->setState(whole);
    EXPECT_FALSE(unsaved());
}

// A book whose things still name their person in the older way is migrated at the load:
// what that changed is not told, so the end compares the whole state.
TEST_F(AppModelUnsavedLinesTest, ALoadThatMigratesLeavesTheChangedLinesUnknown) {
    makeModel();
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        Tracker thing = ActionFixture::thing("t1", "Dentist", Schedule::once());
        thing.forWhom = "Anne";
        state.trackers.insert_or_assign("t1", Stamped<Tracker>(thing, stamp, device));
    });
    makeModel();
    ASSERT_FALSE(model->state().contacts.empty()) << "migrated";
    EXPECT_FALSE(unsaved());
}

} // namespace
} // namespace norvalle
