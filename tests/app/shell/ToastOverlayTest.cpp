// The toast over the window's detail column, from a toast the model already holds when
// the window is made, as at a start that found damaged lines in the book.
#include "app/shell/ToastOverlay.hpp"

#include "app/model/state/UndoManager.hpp"
#include "app/presentation/gui/ToastClearance.hpp"
#include "app/shell/FadingShadow.hpp"
#include "app/shell/MainWindow.hpp"
#include "app/shell/RootView.hpp"
#include "app/shell/ToastView.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ToastOverlayTest : public ShellViewFixture {
protected:
    // The program's window over the model, its content the root view.
    std::unique_ptr<MainWindow> openWindow() {
        env = environment(ColorScheme::light, TextSize::large, "en");
        return std::make_unique<MainWindow>(*model, clock, env, [this](QWidget* parent) {
            root = new RootView(*model, env, NORVALLE_RESOURCE_DIR, &undo, {}, parent);
            return root;
        });
    }

    ViewEnvironment env;
    UndoManager undo;
    RootView* root = nullptr;
};

TEST_F(ToastOverlayTest, AToastHeldBeforeTheWindowOpensShowsInsideItAtItsPlace) {
    model->showToast("2 entries in the book could not be read. They are kept as they are.",
                     std::nullopt, Toast::Button::none);
    auto window = openWindow();
    ASSERT_TRUE(root);
    ToastView* view = root->toasts()->toastView();
    ASSERT_TRUE(view);
    window->show();
    settleAnimations(*view);

    ASSERT_EQ(root->toasts()->toastView(), view);
    const QWidget& host = *view->parentWidget();
    ASSERT_GT(host.height(), 400) << "the detail column is laid out";
    EXPECT_TRUE(view->isVisible());
    EXPECT_DOUBLE_EQ(view->shadow()->opacity(), 1);
    const QRect place = view->geometry();
    EXPECT_TRUE(host.rect().contains(place)) << "the toast lies inside its column";
    EXPECT_EQ(place.bottom() + 1, host.height() - 20) << "20 above the column's foot";
    EXPECT_EQ(place.x(), (host.width() - place.width()) / 2) << "centred";
    EXPECT_GE(place.x(), 16);
    EXPECT_TRUE(window->rect().contains(QRect(view->mapTo(window.get(), QPoint()), place.size())));

    // The picture shows the dark card at that place over the light canvas.
    const QImage picture = shoot(*window, "toast-held-at-start-en");
    const QPoint inCard = view->mapTo(window.get(), QPoint(6, place.height() / 2)) * 2;
    EXPECT_LT(QColor(picture.pixel(inCard)).lightness(), 100);
}

// A toast that would cover a fault's banner wherever it stood waits out of sight, and
// shows once the banner leaves it room.
TEST_F(ToastOverlayTest, AToastWaitsOutOfSightRatherThanCoverAFaultsBanner) {
    auto window = openWindow();
    ASSERT_TRUE(root);
    window->show();
    model->showToast("Water the plants done.", std::nullopt, Toast::Button::none);
    QCoreApplication::processEvents();
    ASSERT_TRUE(root->toasts()->toastView());
    QWidget& host = *root->toasts()->toastView()->parentWidget();
    model->clearToast();
    // A banner as high as the whole column, as a long fault's text at a large size.
    auto* banner = new QWidget(&host);
    keepClearOfToasts(*banner, ToastClearance::never);
    banner->setGeometry(host.rect());
    banner->show();

    model->showToast("Water the ficus done.", std::nullopt, Toast::Button::none);
    ToastView* view = root->toasts()->toastView();
    ASSERT_TRUE(view);
    settleAnimations(*view);
    EXPECT_FALSE(view->isVisible()) << "the toast covers the banner";

    banner->setGeometry(0, 0, host.width(), 60);
    settleAnimations(*view);
    ASSERT_TRUE(view->isVisible());
    const QRect place = view->geometry();
    EXPECT_FALSE(place.intersects(banner->geometry()));
    EXPECT_EQ(place.bottom() + 1, host.height() - 20) << "at its usual place";
}

} // namespace
} // namespace norvalle
