#include "core/records/StateBuilder.hpp"

#include "tests/support/DiagnosticLines.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

// A contact whose "value" member is under a damaged name: it carries its stamps but is
// no contact. Kept opaque by default, as a newer writer's record would be; dropped,
// reported or noted, when the builder drops such records. A record of a collection this
// version does not know stays opaque either way.
TEST(StateBuilder, ARecordThatIsNotOneOfItsKnownCollectionIsKeptOpaqueOrDropped) {
    const std::string damaged =
        R"({"updatedAt":"a","updatedBy":"b","walue":{"firstName":"Anne","id":"c1"}})";
    using Dropped = StateBuilder::DroppedRecords;
    using Misread = StateBuilder::MisreadRecords;
    struct Case {
        const char* label;
        Dropped dropped;
        Misread misread;
        bool keptOpaque;
        std::vector<std::string> diagnostics;
        std::vector<StateBuilder::DroppedRecord> noted;
    } cases[] = {
        {"kept opaque", Dropped::reported, Misread::keptOpaque, true, {}, {}},
        {"dropped and reported",
         Dropped::reported,
         Misread::dropped,
         false,
         {"GlobalState: dropped record contacts/c1: it is not a record of its collection"},
         {}},
        {"dropped and noted", Dropped::noted, Misread::dropped, false, {}, {{"contacts", "c1"}}},
    };
    for (const Case& c : cases) {
        DiagnosticLines diagnostics;
        StateBuilder builder(c.dropped, c.misread);
        builder.addRecordText("contacts", "c1", damaged);
        builder.addRecordText("future", "f1", damaged);
        EXPECT_EQ(builder.takeDropped(), c.noted) << c.label;
        const GlobalState state = std::move(builder).state();
        EXPECT_TRUE(state.contacts.empty()) << c.label;
        EXPECT_EQ(state.opaque.contains("contacts"), c.keptOpaque) << c.label;
        EXPECT_TRUE(state.opaque.at("future").contains("f1")) << c.label;
        EXPECT_EQ(diagnostics.lines, c.diagnostics) << c.label;
    }
}

} // namespace
} // namespace norvalle
