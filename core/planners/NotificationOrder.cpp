#include "core/planners/NotificationOrder.hpp"

#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <utility>

namespace norvalle::NotificationPlanner {

std::string_view ComposedForms::of(std::string_view text) {
    if (text::isAscii(text)) {
        return text; // its own composed form
    }
    return made_.emplace_back(text::composed(text));
}

ThingOrder::ThingOrder(const std::vector<Thing>& input) {
    ComposedForms forms;
    std::vector<std::pair<std::string_view, const Thing*>> keyed;
    keyed.reserve(input.size());
    for (const Thing& thing : input) {
        keyed.emplace_back(forms.of(thing.id), &thing);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    things.reserve(keyed.size());
    for (std::size_t index = 0; index < keyed.size(); ++index) {
        sharedIds = sharedIds || (index > 0 && keyed[index - 1].first == keyed[index].first);
        things.push_back(keyed[index].second);
    }
}

ProfileRanks::ProfileRanks(const std::vector<const Thing*>& things) {
    ComposedForms forms;
    std::vector<std::pair<std::string_view, std::string_view>> keyed; // composed, as given
    for (const Thing* thing : things) {
        if (ranks_.emplace(thing->profileId, 0).second) {
            keyed.emplace_back(forms.of(thing->profileId), thing->profileId);
        }
    }
    std::sort(keyed.begin(), keyed.end());
    std::size_t rank = 0;
    for (std::size_t index = 0; index < keyed.size(); ++index) {
        if (index > 0 && keyed[index - 1].first != keyed[index].first) {
            ++rank;
        }
        ranks_[keyed[index].second] = rank;
    }
    count_ = keyed.empty() ? 0 : rank + 1;
}

} // namespace norvalle::NotificationPlanner
