// A kind chip reached with the Tab key shows a ring inside its edge: in the colour drawn
// on the accent when the chip is chosen, in the accent when it is not.

#include "app/editor/KindFilters.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "tests/app/editor/ThingFormFixture.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The largest difference in a single channel: (10, 20, 30) against (12, 20, 25) gives 5. Alpha is
// left out.
int distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

class KindFiltersFocusTest : public ThingFormFixture {};

TEST_F(KindFiltersFocusTest, AChipReachedWithTabShowsARingThatReadsOnItsFill) {
    const ViewEnvironment env = environment();
    const QColor accent = env.color(ColorTokens::accentFill);
    const QColor onAccent = env.color(ColorTokens::onAccentFill);
    // The ring takes the colour that contrasts with the chip's fill, so each state expects the
    // other colour.
    const struct {
        bool chosen;
        QColor ring;
    } cases[] = {{true, onAccent}, {false, accent}};
    for (const auto& c : cases) {
        QWidget window;
        applyLook(window, env);
        auto* row = new QHBoxLayout(&window);
        auto* before = new QPushButton("before", &window);
        auto* filters = new KindFilters(
            env, [](const std::optional<std::string>&) {}, &window);
        filters->setKinds({"health"});
        // An empty selection means no limit, which checks the chip for all kinds; selecting
        // "health" unchecks it.
        filters->setSelection(c.chosen ? std::set<std::string>{} : std::set<std::string>{"health"});
        row->addWidget(before);
        row->addWidget(filters);
        window.show();
        // Keyboard focus only reaches widgets of the active window, so the Tab key below would
        // prove nothing before this wait succeeds.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QPushButton* chip = filters->allChip();
        ASSERT_EQ(chip->isChecked(), c.chosen);
        // Starting from the button made first, one Tab lands on the first chip.
        before->setFocus();
        QTest::keyClick(&window, Qt::Key_Tab);
        ASSERT_TRUE(chip->hasFocus());
        // Samples 3 pixels in from the left edge at half height, where the ring runs and no label
        // text is drawn.
        const auto ringPixel = [&] {
            return chip->grab().toImage().pixelColor(3, chip->height() / 2);
        };
        const QColor focused = ringPixel();
        before->setFocus();
        // The same pixel once the focus has left. A difference above 40 shows that the ring came
        // from the focus and not from the fill, while 2 above only allows for rounding in the
        // drawing.
        const QColor unfocused = ringPixel();
        EXPECT_LE(distance(focused, c.ring), 2)
            << "chosen: " << c.chosen << ", " << focused.name().toStdString();
        EXPECT_GT(distance(unfocused, c.ring), 40) << "no ring without the focus";
    }
}

} // namespace
} // namespace norvalle
