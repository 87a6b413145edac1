#include "core/records/GlobalState.hpp"

#include "core/text/TextEquality.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle {

std::vector<Occurrence> GlobalState::occurrencesOfTracker(std::string_view trackerId) const {
    std::vector<Occurrence> result;
    for (const auto& [id, record] : occurrences) {
        if (text::sameText(record.value.trackerId, trackerId)) {
            result.push_back(record.value.occurrence);
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const Occurrence& a, const Occurrence& b) {
        return text::canonicallyPrecedes(a.id, b.id);
    });
    return result;
}

std::map<std::string, CalendarDate>
GlobalState::anchorsOfTracker(std::string_view trackerId) const {
    std::map<std::string, CalendarDate> result;
    for (const auto& [id, record] : anchors) {
        if (text::sameText(record.value.trackerId, trackerId)) {
            result.insert_or_assign(record.value.key, record.value.date);
        }
    }
    return result;
}

bool GlobalState::isEmpty() const {
    bool collectionsEmpty = true;
    forEachCollection(*this, [&](std::string_view, const auto& map) {
        collectionsEmpty = collectionsEmpty && map.empty();
    });
    bool opaqueEmpty = std::all_of(opaque.begin(), opaque.end(),
                                   [](const auto& entry) { return entry.second.empty(); });
    return collectionsEmpty && tombstones.empty() && opaqueEmpty;
}

ReaderProfile GlobalState::readerProfile() const {
    std::map<std::string, std::string> texts;
    for (const auto& [key, record] : settings) {
        texts.emplace(key, record.value);
    }
    return ReaderProfile::fromSettings(texts);
}

} // namespace norvalle
