#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/planners/Audience.hpp"
#include "core/records/ReaderProfile.hpp"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle {

// What the news rules read of an article.
template <typename A>
concept NewsArticle = requires(const A& article) {
    { article.id } -> std::convertible_to<std::string>;
    { article.publishedOn } -> std::convertible_to<CalendarDate>;
    { article.audience } -> std::convertible_to<Audience>;
};

namespace NewsRules {

// The setting that holds the read article ids, sorted and joined with ",".
inline constexpr std::string_view readKey = "news.read";

// The published articles whose audience takes in the reader today, newest first;
// articles of one day keep their given order.
template <NewsArticle A>
std::vector<A> select(const std::vector<A>& articles, const ReaderProfile& profile,
                      CalendarDate today) {
    std::vector<A> kept;
    for (const A& article : articles) {
        if (article.publishedOn <= today && article.audience.matches(profile, today)) {
            kept.push_back(article);
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const A& a, const A& b) { return a.publishedOn > b.publishedOn; });
    return kept;
}

// The ids in the setting text, in any order; empty pieces are dropped.
std::set<std::string> readIds(const std::optional<std::string>& readSetting);

// The new setting text with id added; absent when id is already read.
std::optional<std::string> markRead(const std::string& id,
                                    const std::optional<std::string>& readSetting);

template <NewsArticle A>
std::int64_t unreadCount(const std::optional<std::string>& readSetting,
                         const std::vector<A>& articles) {
    const std::set<std::string> read = readIds(readSetting);
    return std::count_if(articles.begin(), articles.end(),
                         [&](const A& article) { return !read.contains(article.id); });
}

// The things made from the suggestion and not dismissed, by start date, then id.
std::vector<Tracker> trackingThings(const std::optional<std::string>& suggestion,
                                    const std::vector<Tracker>& trackers);

} // namespace NewsRules
} // namespace norvalle
