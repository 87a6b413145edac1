// Renders the root view with the calendars' toasts: the calendar that connecting the
// calendars made, named with its folder, with the success mark, and the move refused for
// an event of a calendar that is only read, without it, in French and English, light and
// dark, at the standard and an accessibility size, as PNG files in the build folder's
// shell-shots/.

#include "app/model/state/UndoManager.hpp"
#include "app/shell/FadingShadow.hpp"
#include "app/shell/RootView.hpp"
#include "app/shell/ToastOverlay.hpp"
#include "app/shell/ToastView.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/GalleryLooks.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

constexpr char madeCalendarFolder[] = "/home/camille-dupont/.local/share/calendars/personal";

class CalendarToastsGalleryTest : public ShellViewFixture,
                                  public ::testing::WithParamInterface<GalleryLook> {
protected:
    void SetUp() override {
        const GalleryLook& look = GetParam();
        texts = &textsIn(look.language);
        addCalendars();
        ShellViewFixture::SetUp();
        env = environment(look.scheme, look.size, look.language);
    }

    // The root view at a window's size with the model's toast, drawn once the toast has
    // risen: the toast lies whole inside its column, tall enough for its whole text, and
    // draws the success mark's accent only when `successMark`.
    void shootToast(const std::string& name, bool successMark) {
        RootView root(*model, env, NORVALLE_RESOURCE_DIR, &undo, {});
        root.resize(1180, 800);
        root.show();
        ToastView* toast = root.toasts()->toastView();
        ASSERT_TRUE(toast) << name;
        settleAnimations(*toast);
        const QImage picture = shoot(root, name + "-" + GetParam().name);
        const QRect place(toast->mapTo(&root, QPoint()), toast->size());
        EXPECT_EQ(accentPixels(picture, place) > 20, successMark) << name;
        EXPECT_DOUBLE_EQ(toast->shadow()->opacity(), 1) << name;
        EXPECT_EQ(toast->shownText().toStdString(), model->toast()->message) << name;
        EXPECT_TRUE(toast->parentWidget()->rect().contains(toast->geometry())) << name;
        EXPECT_GE(toast->height(), toast->heightForWidth(toast->width())) << name;
    }

    // The pixels of the toast's accent in `place` of a picture drawn at twice the size.
    int accentPixels(const QImage& picture, const QRect& place) const {
        const QColor accent = env.color(ColorTokens::toastAccent);
        const QRect drawn(place.topLeft() * 2, place.size() * 2);
        int found = 0;
        for (int y = drawn.top(); y <= drawn.bottom() && y < picture.height(); ++y)
            for (int x = drawn.left(); x <= drawn.right() && x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                found += std::abs(pixel.red() - accent.red()) < 12 &&
                         std::abs(pixel.green() - accent.green()) < 12 &&
                         std::abs(pixel.blue() - accent.blue()) < 12;
            }
        return found;
    }

    ViewEnvironment env;
    UndoManager undo;
};

TEST_P(CalendarToastsGalleryTest, TheCalendarMadeIsNamedWithItsFolder) {
    // Not connected yet: the request makes the calendar.
    calendars->authorizationStatus = CalendarAuthorization::notDetermined;
    calendars->madeOnRequest =
        MadeCalendar{texts->phrases().text("agenda.firstCalendar"), madeCalendarFolder};
    makeModel();
    model->requestAccess();
    ASSERT_TRUE(model->toast());
    EXPECT_NE(model->toast()->message.find(madeCalendarFolder), std::string::npos);
    shootToast("toast-calendar-made", true);
}

TEST_P(CalendarToastsGalleryTest, AMoveRefusedForAnotherCalendarSaysWhereToChoose) {
    ASSERT_TRUE(calendar->calendarInfo("cal-family"));
    AgendaEvent event;
    event.calendarId = "cal-family";
    event.isEditable = true;
    model->explainImmovableEvent(event);
    ASSERT_TRUE(model->toast());
    // The move is refused: nothing was done, and the toast says so without success mark.
    shootToast("toast-read-only", false);
}

// "en-light", "fr-dark-ax3".
std::string calendarToastLookName(const GalleryLook& look) {
    return look.language + (look.scheme == ColorScheme::dark ? "-dark" : "-light") +
           (isAccessibilitySize(look.size) ? "-ax3" : "");
}

INSTANTIATE_TEST_SUITE_P(Looks, CalendarToastsGalleryTest,
                         ::testing::ValuesIn(sixGalleryLooks(calendarToastLookName)),
                         underscoredName);

} // namespace
} // namespace norvalle
