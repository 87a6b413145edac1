// The toast of a thing marked done on the side panel, in the program's window at its
// first size and at its least, with the desktop's usual and a large font: the panel's
// strip of other views comes up at the same time, and the toast leaves the strip free,
// so that its buttons take the clicks; beside the panel where the window leaves it
// room, else above the strip. Pictures in shell-shots/.

#include "app/model/session/AppSession.hpp"
#include "app/pile/ElsewhereStrip.hpp"
#include "app/pile/PilePanel.hpp"
#include "app/shell/ToastOverlay.hpp"
#include "app/shell/ToastView.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

struct WindowAndFont {
    QSize window;
    double fontPoints;
    const char* name;
    // Whether the window leaves the toast room beside the whole panel.
    bool besideThePanel;
};

void PrintTo(const WindowAndFont& look, std::ostream* out) {
    *out << look.name;
}

class ToastBesidePileTest : public ProgramWindowFixture,
                            public ::testing::WithParamInterface<WindowAndFont> {
protected:
    static QRect inWindow(const QWidget& widget, const QWidget& window) {
        return {widget.mapTo(&window, QPoint()), widget.size()};
    }
};

TEST_P(ToastBesidePileTest, TheDoneToastLeavesThePanelAndItsStripFree) {
    const WindowAndFont& look = GetParam();
    setDesktopFontSize(look.fontPoints);
    MainWindow& window = program->window();
    window.resize(look.window);
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        const Tracker thing =
            ActionFixture::thing("t-plants", "Water the plants on the balcony",
                                 Schedule::interval(DateDuration::make(0, 1, 0, 0)));
        state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
    });
    model->session().setChosenTrackerId("t-plants");
    settle();
    PilePanel* panel = nullptr;
    for (QWidget* part : window.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<PilePanel*>(part))
            panel = found;
    ASSERT_TRUE(panel && panel->isVisible());

    // Done from the panel: the toast says so, and the strip says where the thing went.
    ASSERT_TRUE(model->applyAction(Action::complete(), "t-plants"));
    settle();
    auto* root = static_cast<RootView*>(window.content());
    ToastView* toast = root->toasts()->toastView();
    ASSERT_TRUE(toast);
    ElsewhereStrip& strip = panel->strip();
    QElapsedTimer waited;
    waited.start();
    while ((strip.presence() < 1 || strip.isResizing()) && waited.elapsed() < 5'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    settleAnimations(*toast);
    ASSERT_TRUE(strip.isVisible());

    shoot(window, std::string("toast-beside-pile-") + look.name);
    const QRect toastPlace = inWindow(*toast, window);
    EXPECT_EQ(toastPlace.intersects(inWindow(*panel, window)), !look.besideThePanel);
    EXPECT_FALSE(toastPlace.intersects(inWindow(strip, window))) << "the toast covers the strip";
    EXPECT_TRUE(window.rect().contains(toastPlace)) << "the toast lies inside the window";
    const auto buttons = strip.findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QPushButton* button : buttons) {
        if (!button->isVisible())
            continue;
        const QPoint middle = button->mapTo(&window, button->rect().center());
        QWidget* under = window.childAt(middle);
        EXPECT_TRUE(under == button || button->isAncestorOf(under))
            << button->text().toStdString() << " is under "
            << (under ? under->metaObject()->className() : "nothing");
        // What is drawn there is the button, not the toast's dark card.
        EXPECT_FALSE(toastPlace.contains(middle));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ToastBesidePileTest,
                         ::testing::Values(WindowAndFont{{1180, 800}, 10, "first-size", true},
                                           WindowAndFont{{960, 480}, 10, "least-size", true},
                                           WindowAndFont{{960, 480}, 20, "least-size-20pt", false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace norvalle
