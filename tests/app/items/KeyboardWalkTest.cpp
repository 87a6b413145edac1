/*
 * Checks how keys move the choice through a list laid out as leading items followed by rows of
 * columns, and how a list widget gets the keyboard focus back. The first test hands walkKey a
 * layout, a chosen id and a key event, and notes which callback ran. The second puts a
 * KeyboardWalk on a widget in a shown window and drives it through the session's selected tracker.
 */
#include "app/items/KeyboardWalk.hpp"

#include "app/model/session/AppSession.hpp"
#include "tests/app/items/ItemsFixture.hpp"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class KeyboardWalkTest : public ItemsFixture {};

TEST_F(KeyboardWalkTest, ArrowsChooseByTheCoreWalkAndReturnOpensTheChosenItem) {
    // One leading item, then a grid of two columns: a | b c | d.
    const WalkLayout grid{{"a", "b", "c", "d"}, 1, 2};
    const WalkLayout column{{"a", "b"}, 0, 1};
    // Down from c gives d: c stands in the second column and the row below holds one item, so the
    // step ends on that one.
    struct Case {
        const char* name;
        WalkLayout layout;
        std::optional<std::string> chosen;
        int key;
        bool handled;
        // Empty when neither callback may run.
        std::string heard;
    } cases[] = {
        {"nothing chosen: the first item", grid, std::nullopt, Qt::Key_Up, true, "choose a"},
        {"chosen not listed: the first item", grid, "z", Qt::Key_Down, true, "choose a"},
        {"down into the grid", grid, "a", Qt::Key_Down, true, "choose b"},
        {"down from a short last row", grid, "c", Qt::Key_Down, true, "choose d"},
        {"the last item stays, handled", column, "b", Qt::Key_Down, true, "choose b"},
        {"left in a single column", column, "b", Qt::Key_Left, false, ""},
        {"an empty list", {{}, 0, 1}, std::nullopt, Qt::Key_Down, false, ""},
        {"Return opens", grid, "c", Qt::Key_Return, true, "open c"},
        {"Return with nothing chosen", grid, std::nullopt, Qt::Key_Return, false, ""},
        {"another key", grid, "c", Qt::Key_Space, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string heard;
        const QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        EXPECT_EQ(walkKey(
                      key, c.layout, c.chosen,
                      [&](const std::string& id) { heard = "choose " + id; },
                      [&](const std::string& id) { heard = "open " + id; }),
                  c.handled);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(KeyboardWalkTest, ClosingASheetGivesTheKeyboardBackToTheWalk) {
    QWidget window;
    auto* list = new QWidget(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    std::optional<std::string> chosen = "t-ficus";
    new KeyboardWalk(*list, *model,
                     {[] {
                          return WalkLayout{{"t-ficus"}, 0, 1};
                      },
                      [&] { return chosen; }, [&](const std::string& id) { chosen = id; },
                      [](const std::string&) {}});
    window.show();
    window.activateWindow();
    // A widget has the focus only while its window is active, so the test cannot go on without
    // this.
    ASSERT_TRUE(testing::waitUntil([&] { return window.isActiveWindow(); }));
    // Moves the focus away first, or the last check could pass without the walk doing anything.
    other->setFocus();
    model->session().setSelectedTrackerId("t-ficus");
    model->session().setSelectedTrackerId(std::nullopt);
    EXPECT_TRUE(list->hasFocus());
}

} // namespace
} // namespace norvalle
