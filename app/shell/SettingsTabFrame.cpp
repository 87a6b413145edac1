#include "app/shell/SettingsTabFrame.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace norvalle {

std::optional<int> maxSettingsHeight(const std::vector<int>& visibleScreenHeights, int chrome) {
    std::optional<int> smallest;
    for (int height : visibleScreenHeights) {
        // A screen reported without a height (some virtual outputs) would cap every
        // tab to nothing.
        if (height <= 0)
            continue;
        smallest = smallest ? std::min(*smallest, height) : height;
    }
    if (!smallest)
        return std::nullopt;
    // At large text sizes the tab bar alone can take more than the usual allowance.
    return *smallest - std::max(settingsWindowChrome, chrome);
}

int settingsTabHeight(int preferred, const std::vector<int>& visibleScreenHeights, int chrome) {
    const auto cap = maxSettingsHeight(visibleScreenHeights, chrome);
    return cap ? std::min(preferred, *cap) : preferred;
}

std::vector<int> visibleScreenHeights() {
    std::vector<int> heights;
    for (const QScreen* screen : QGuiApplication::screens())
        heights.push_back(screen->availableGeometry().height());
    return heights;
}

} // namespace norvalle
