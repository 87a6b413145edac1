/*
 * Keeps two maps by day, the last reading and the revision of the last ask, and compares both with
 * one counter that rises when the calendars change. The caller takes days from toAsk, marks them
 * with ask, and brings the revision it got back to answered, or to unask when the reading is
 * called off. Raising the counter makes readings stale without removing them, so held goes on
 * giving the old events until an answer replaces them.
 */
#include "app/model/agenda/CalendarDayReads.hpp"

#include <algorithm>

namespace norvalle {

const DayEvents* CalendarDayReads::held(CalendarDate day) const {
    auto found = held_.find(day);
    return found == held_.end() ? nullptr : &found->second.events;
}

std::vector<CalendarDate> CalendarDayReads::toAsk(const std::vector<CalendarDate>& days) const {
    std::vector<CalendarDate> found;
    for (CalendarDate day : days) {
        auto read = held_.find(day);
        auto asked = asked_.find(day);
        bool current = (read != held_.end() && read->second.revision == revision_) ||
                       (asked != asked_.end() && asked->second == revision_);
        if (!current)
            found.push_back(day);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool CalendarDayReads::readSinceChange(const std::vector<CalendarDate>& days) const {
    return std::all_of(days.begin(), days.end(), [&](CalendarDate day) {
        auto read = held_.find(day);
        return read != held_.end() && read->second.revision == revision_;
    });
}

std::int64_t CalendarDayReads::ask(const std::vector<CalendarDate>& days) {
    for (CalendarDate day : days)
        asked_[day] = revision_;
    return revision_;
}

void CalendarDayReads::answered(const std::vector<CalendarDate>& days, EventsByDay events,
                                std::int64_t revision, bool complete) {
    for (CalendarDate day : days) {
        // A day not held yet starts at revision 0, below the counter's first value of 1, so an
        // incomplete first answer leaves it unread.
        auto& kept = held_[day];
        // Answers may come out of order: with a reading of revision 5 held, an answer asked at 4
        // is dropped for that day, while one of equal revision is taken.
        if (kept.revision > revision)
            continue;
        auto found = events.find(day);
        DayEvents read = found == events.end() ? DayEvents{} : std::move(found->second);
        if (!read.isIdenticalTo(kept.events))
            kept.events = std::move(read);
        // An incomplete answer is shown, and the day stays asked for until the rest comes.
        kept.revision = complete ? revision : std::min(kept.revision, revision - 1);
        if (complete) {
            auto asked = asked_.find(day);
            // An ask made at a later revision stays, since its own answer is still to come.
            if (asked != asked_.end() && asked->second <= revision)
                asked_.erase(asked);
        }
    }
}

void CalendarDayReads::unask(CalendarDate first, CalendarDate last, std::int64_t revision) {
    std::erase_if(asked_, [&](const auto& entry) {
        return first <= entry.first && entry.first <= last && entry.second == revision;
    });
}

void CalendarDayReads::keepNear(CalendarDate first, CalendarDate last) {
    const CalendarDate from = first.addingDays(-keptDays);
    const CalendarDate to = last.addingDays(keptDays);
    auto isFar = [&](const auto& entry) { return entry.first < from || to < entry.first; };
    std::erase_if(held_, isFar);
    std::erase_if(asked_, isFar);
}

void CalendarDayReads::clear() {
    held_.clear();
    asked_.clear();
    // An answer still under way must not pass for current: asked at 3, it is kept below the new
    // revision 4, and toAsk names its day again.
    ++revision_;
}

std::vector<std::vector<CalendarDate>> CalendarDayReads::runs(std::vector<CalendarDate> days,
                                                              std::int64_t bridged) {
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::vector<std::vector<CalendarDate>> found;
    for (CalendarDate day : days) {
        // With 7 bridged, days 1 and 9 lie 8 apart and share a run that also takes in 2 to 8; days
        // 1 and 10 fall into two runs.
        if (found.empty() || day.daysSince(found.back().back()) > bridged + 1) {
            found.push_back({day});
            continue;
        }
        for (auto next = found.back().back().addingDays(1); next <= day; next = next.addingDays(1))
            found.back().push_back(next);
    }
    return found;
}

} // namespace norvalle
