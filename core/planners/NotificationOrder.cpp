#include "core/planners/NotificationOrder.hpp"

#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace norvalle::NotificationPlanner {

std::string_view ComposedForms::of(std::string_view text) {
    if (text::isAscii(text)) {
        return text; // its own composed form
    }
    return made_.emplace_back(text::composed(text));
}

namespace {

// The bytes shared by the start of every text.
std::size_t commonPrefixLength(const std::vector<std::string_view>& texts) {
    if (texts.empty()) {
        return 0;
    }
    std::size_t length = texts.front().size();
    for (std::string_view text : texts) {
        length = std::min(length, text.size());
        length = static_cast<std::size_t>(
            std::mismatch(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length),
                          texts.front().begin())
                .first -
            text.begin());
    }
    return length;
}

// The eight bytes from `from` as one big-endian number, zeros past the end: of two
// texts that agree before `from`, the one with the smaller number comes first in byte
// order, and equal numbers leave the rest to tell.
std::uint64_t eightBytesFrom(std::string_view text, std::size_t from) {
    std::uint64_t key = 0;
    for (std::size_t index = from; index < from + 8; ++index) {
        key = (key << 8) | (index < text.size() ? static_cast<unsigned char>(text[index]) : 0u);
    }
    return key;
}

} // namespace

ThingOrder::ThingOrder(const std::vector<Thing>& input) {
    ComposedForms forms;
    std::vector<std::string_view> ids;
    ids.reserve(input.size());
    for (const Thing& thing : input) {
        ids.push_back(forms.of(thing.id));
    }
    // Ids mostly share a long start ("tracker-"): most comparisons are settled by the
    // eight bytes after it.
    const std::size_t shared = commonPrefixLength(ids);
    struct Keyed {
        std::uint64_t key;
        std::string_view id;
        const Thing* thing;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(input.size());
    for (std::size_t position = 0; position < input.size(); ++position) {
        keyed.push_back(
            Keyed{eightBytesFrom(ids[position], shared), ids[position], &input[position]});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [shared](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) {
            return a.key < b.key;
        }
        return a.id.substr(shared) < b.id.substr(shared);
    });
    things.reserve(keyed.size());
    for (std::size_t index = 0; index < keyed.size(); ++index) {
        sharedIds = sharedIds || (index > 0 && keyed[index - 1].id == keyed[index].id);
        things.push_back(keyed[index].thing);
    }
}

ThingProfiles::ThingProfiles(const std::vector<const Thing*>& things,
                             const std::vector<Profile>& profiles) {
    std::unordered_map<std::string_view, std::size_t> slotOfId;
    std::vector<std::string_view> ids; // by slot
    slots_.reserve(things.size());
    for (const Thing* thing : things) {
        const auto [slot, added] = slotOfId.emplace(thing->profileId, ids.size());
        if (added) {
            ids.push_back(thing->profileId);
        }
        slots_.push_back(slot->second);
    }
    distinct_.resize(ids.size());

    std::unordered_map<std::string_view, NotifyMode> modes;
    for (const Profile& profile : profiles) {
        modes.emplace(profile.id, profile.notifyMode); // the first entry counts
    }
    ComposedForms forms;
    std::vector<std::pair<std::string_view, std::size_t>> keyed; // composed id, slot
    keyed.reserve(ids.size());
    for (std::size_t slot = 0; slot < ids.size(); ++slot) {
        if (const auto found = modes.find(ids[slot]); found != modes.end()) {
            distinct_[slot].mode = found->second;
        }
        keyed.emplace_back(forms.of(ids[slot]), slot);
    }
    std::sort(keyed.begin(), keyed.end());
    std::size_t rank = 0;
    for (std::size_t index = 0; index < keyed.size(); ++index) {
        if (index > 0 && keyed[index - 1].first != keyed[index].first) {
            ++rank;
        }
        distinct_[keyed[index].second].rank = rank;
    }
    rankCount_ = keyed.empty() ? 0 : rank + 1;
}

} // namespace norvalle::NotificationPlanner
