#pragma once

#include "app/model/state/ModelEnums.hpp"

#include <array>
#include <optional>
#include <vector>

// The frame every settings tab is shown in: 520 points wide, its preferred height
// capped by the smallest screen.

namespace norvalle {

inline constexpr int settingsTabWidth = 520;

// What the screen keeps beside a tab's frame for the rest of the window (its title bar
// and the tab bar), at the least.
inline constexpr int settingsWindowChrome = 90;

// The tabs of the settings window in display order (`about` has none).
inline constexpr std::array<SettingsTab, 6> settingsTabList{
    SettingsTab::general,   SettingsTab::agenda,  SettingsTab::calendars,
    SettingsTab::reminders, SettingsTab::profile, SettingsTab::backup};

// The smallest visible height among the screens, less the window's `chrome` (its frame
// and tab bar) and never less than 90: so the whole window fits on each screen. None
// without screens, and screens of no height are not counted.
std::optional<int> maxSettingsHeight(const std::vector<int>& visibleScreenHeights, int chrome = 0);

// The height of a tab that would like `preferred`: the preferred height when it is
// below the cap or there is none, else the cap.
int settingsTabHeight(int preferred, const std::vector<int>& visibleScreenHeights, int chrome = 0);

// The visible heights of the screens the desktop reports now.
std::vector<int> visibleScreenHeights();

} // namespace norvalle
