/*
 * Keeps the set of read articles as one comma-joined setting text and finds the things that came
 * from a suggestion. The text is parsed by readIds, and markRead builds its replacement for the
 * caller to store, as nothing here writes a setting.
 */
#include "core/planners/NewsRules.hpp"

#include "core/text/UnicodeText.hpp"

namespace norvalle::NewsRules {

std::set<std::string> readIds(const std::optional<std::string>& readSetting) {
    std::set<std::string> ids;
    const std::string_view text = readSetting ? std::string_view(*readSetting) : "";
    std::size_t start = 0;
    // For "a,,b" the pieces start at 0, 2 and 3; the one at 2 is empty and dropped. After the last
    // piece, start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) {
            ids.emplace(text.substr(start, comma - start));
        }
        start = comma + 1;
    }
    return ids;
}

// An id must not contain a comma, or readIds would split it when the text is read back.
std::optional<std::string> markRead(const std::string& id,
                                    const std::optional<std::string>& readSetting) {
    const std::set<std::string> read = readIds(readSetting);
    if (read.contains(id)) {
        return std::nullopt;
    }
    std::vector<std::string> ids(read.begin(), read.end());
    ids.push_back(id);
    // The set is in byte order, which can differ from the canonical text order used here.
    std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
        return text::canonicallyPrecedes(a, b);
    });
    std::string joined;
    for (const std::string& each : ids) {
        joined += (joined.empty() ? "" : ",") + each;
    }
    return joined;
}

std::vector<Tracker> trackingThings(const std::optional<std::string>& suggestion,
                                    const std::vector<Tracker>& trackers) {
    if (!suggestion) {
        return {};
    }
    std::vector<Tracker> found;
    for (const Tracker& tracker : trackers) {
        if (tracker.entryId == suggestion && tracker.state != TrackerState::dismissed) {
            found.push_back(tracker);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Tracker& a, const Tracker& b) {
        if (a.startDate != b.startDate) {
            return a.startDate < b.startDate;
        }
        return text::canonicallyPrecedes(a.id, b.id);
    });
    return found;
}

} // namespace norvalle::NewsRules
