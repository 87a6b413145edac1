// The shell's sizing rules: the sidebar column, the settings tab frame, the week-hours
// choices and where a toast puts its buttons.

#include "app/presentation/gui/TypeScale.hpp"
#include "app/shell/SettingsTabFrame.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "app/shell/SidebarWidth.hpp"
#include "app/shell/ToastView.hpp"
#include "app/shell/WeekHoursChoices.hpp"
#include "tests/app/shell/ShellApplication.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(SidebarWidth, IdealFollowsTheTextSizeUpTo320WithinFixedBounds) {
    testing::shellApplication();
    QFont base;
    base.setPointSizeF(13);
    for (int index = 0; index < int(textSizeNames.size()); ++index) {
        const TypeScale type(base, TextSize(index));
        const ColumnWidth width = sidebarColumnWidth(type);
        SCOPED_TRACE(textSizeNames[std::size_t(index)]);
        EXPECT_EQ(width.minimum, 190);
        EXPECT_LE(width.ideal, 320);
        EXPECT_GE(width.maximum, 260);
        EXPECT_GE(width.maximum, width.ideal);
    }
    EXPECT_DOUBLE_EQ(sidebarColumnWidth(TypeScale(base, TextSize::large)).ideal, 210);
    EXPECT_EQ(sidebarColumnWidth(TypeScale(base, TextSize::large)).maximum, 260);
    // The ideal reaches its cap of 320 here, and the maximum rises from 260 to 320 with it, so the
    // ideal stays within the maximum.
    EXPECT_EQ(sidebarColumnWidth(TypeScale(base, TextSize::accessibility5)),
              (ColumnWidth{190, 320, 320}));
}

TEST(SidebarWidth, ASmallWindowNarrowsTheSidebarToItsMinimum) {
    const ColumnWidth width{190, 300, 300};
    struct Case {
        double window;
        double sidebar;
    };
    // Below 1180 the sidebar gives up half of what the window loses: at 1070 it is 300 - 110 / 2 =
    // 245, and at 960 it is 300 - 220 / 2 = 190. At 700 the same sum gives 60, so the minimum of
    // 190 holds.
    for (const Case& c :
         {Case{1400, 300}, Case{1180, 300}, Case{1070, 245}, Case{960, 190}, Case{700, 190}}) {
        SCOPED_TRACE(c.window);
        EXPECT_DOUBLE_EQ(sidebarWidthInWindow(width, c.window), c.sidebar);
    }
    EXPECT_DOUBLE_EQ(sidebarWidthInWindow({190, 190, 260}, 960), 190);
}

TEST(SettingsTabFrame, TheSmallestScreenCapsThePreferredHeight) {
    struct Case {
        std::vector<int> screens;
        SettingsTab tab;
        int height;
    };
    // The cap is 90 less than the smallest screen height. For 1080 and 700 it is 610, above the
    // preferred heights here, so those stand; a 600 screen gives 510, which cuts each of them.
    const Case cases[] = {
        {{1080, 700}, SettingsTab::general, 540},
        {{1080, 700}, SettingsTab::reminders, 600},
        {{1080, 700}, SettingsTab::agenda, 560},
        {{600}, SettingsTab::general, 510},
        {{600}, SettingsTab::agenda, 510},
        {{600}, SettingsTab::calendars, 510},
        {{600}, SettingsTab::reminders, 510},
        {{600}, SettingsTab::profile, 510},
        // A screen reported without a height caps nothing.
        {{0, 700}, SettingsTab::reminders, 600},
        {{0}, SettingsTab::reminders, 600},
        {{}, SettingsTab::reminders, 600},
    };
    for (const Case& c : cases) {
        // The dereference needs a tab with a preferred height, so backup, which has none, must
        // stay out of the table.
        const int height = settingsTabHeight(*preferredSettingsHeight(c.tab), c.screens);
        EXPECT_EQ(height, c.height) << textOf(c.tab) << " on " << c.screens.size() << " screens";
    }
    EXPECT_EQ(maxSettingsHeight({1080, 700}), 610);
    EXPECT_EQ(maxSettingsHeight({}), std::nullopt);
    EXPECT_EQ(preferredSettingsHeight(SettingsTab::backup), std::nullopt);
}

TEST(WeekHoursChoices, StartBeforeTheEndAndEndAfterTheStart) {
    auto range = [](std::int64_t first, std::int64_t last) {
        std::vector<std::int64_t> hours;
        for (auto hour = first; hour <= last; ++hour)
            hours.push_back(hour);
        return hours;
    };
    // Each choice is limited by the other hour: starts run from 0 to one before the end, ends from
    // one after the start to 23. With 8 to 20 that offers 0 to 19 and 9 to 23.
    EXPECT_EQ(weekStartChoices({8, 20}), range(0, 19));
    EXPECT_EQ(weekEndChoices({8, 20}), range(9, 23));
    EXPECT_EQ(weekEndChoices({19, 20}), range(20, 23));
    EXPECT_EQ(weekStartChoices({0, 1}), range(0, 0));
    EXPECT_EQ(weekEndChoices({22, 23}), range(23, 23));
}

TEST(ToastArrangement, ButtonsMoveBelowOnlyAtAccessibilitySizesWhenTheRowDoesNotFit) {
    // The flag and the widths must both call for it: 900 wanted in 600 moves the buttons when the
    // flag is set, and 500 in 600 keeps one row even then.
    EXPECT_EQ(toastArrangement(true, 900, 600), ToastArrangement::buttonsBelow);
    EXPECT_EQ(toastArrangement(true, 500, 600), ToastArrangement::oneRow);
    EXPECT_EQ(toastArrangement(false, 900, 600), ToastArrangement::oneRow);
}

} // namespace
} // namespace norvalle
