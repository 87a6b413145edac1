// One planning pass. A large book plans thousands of reminder days of which the
// pending limit keeps a few dozen, so the pass first settles every request's key, fire
// time and kind (all the cut reads) and builds the trackers and message of the kept
// ones only. Things are walked in the standard order of their ids, each thing's
// reminder days from today on.
#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "core/planners/NotificationCutChoice.hpp"
#include "core/planners/NotificationDays.hpp"
#include "core/planners/NotificationOrder.hpp"
#include "core/planners/NotificationPlanner.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace norvalle::NotificationPlanner {
namespace {

// Canonically equal ids precede each other in neither direction, so a stable sort leaves them in
// the order they came.
struct TextOrder {
    bool operator()(const std::string& a, const std::string& b) const {
        return text::canonicallyPrecedes(a, b);
    }
};

// A request whose key, fire time and kind are settled; `complete`, when set, adds its
// trackers and message.
struct Draft {
    Request request;
    // Empty when the request is already whole. It may hold pointers into the pass and the input,
    // so it has to run while both live.
    std::function<void(Request&)> complete;
};

// Collects drafts from appointments, day buckets and digests, then sorts and cuts them. Drafts may
// capture `this`, so a pass must stay where it was built until run() returns.
class Pass {
public:
    // A reminder time that does not parse falls back to the default one. The argument of value_or
    // is evaluated either way, so the default text has to parse even when the setting is fine.
    explicit Pass(const Input& input)
        : input_(input), today_(input.now.date),
          horizonEnd_(today_.addingDays(input.limits.horizonDays)),
          reminderMinute_(parseTimeOfDay(input.settings.reminderTime)
                              .value_or(*parseTimeOfDay(EngineConfig::defaultReminderTime))),
          order_(input.things), profiles_(order_.things, input.profiles),
          days_(today_, horizonEnd_) {}

    // The order of the steps matters: planDay can count a day's requests only once all things have
    // filled the buckets, and cut() expects the drafts already sorted.
    Plan run() {
        for (std::size_t position = 0; position < order_.things.size(); ++position) {
            planThing(position);
        }
        // planDay may leave a draft that refers to `members` after this call, so the lists in
        // days_ must not change from here until cut() has finished.
        days_.forEach([this](CalendarDate day, const std::vector<DayMember>& members) {
            planDay(day, members);
        });
        planDigests();
        sortDrafts();
        return cut();
    }

private:
    // Strictly after now: with now at minute 540, minute 540 today is already too late and 541 is
    // not.
    bool isAfterNow(CalendarDate day, std::int64_t minute) const {
        return day > today_ || (day == today_ && minute > input_.now.minutes);
    }

    // After now and no later than the horizon end.
    bool isPlannable(CalendarDate day, std::int64_t minute) const {
        return isAfterNow(day, minute) && day <= horizonEnd_;
    }

    // Booked and needsInput things are not open; they are planned by planAppointment,
    // planPresumedDone and planNeedsInput instead of planReminders.
    static bool isOpen(Status status) {
        return status == Status::scheduled || status == Status::toBook || status == Status::toDo ||
               status == Status::overdue;
    }

    // A snooze replaces bookFrom outright, even if it names the earlier day.
    static std::optional<CalendarDate> reminderStart(const Thing& thing) {
        return thing.snoozedUntil ? thing.snoozedUntil : thing.bookFrom;
    }

    // Gives a request about one thing its tracker and message at once, so its draft needs no
    // completion.
    Request thingRequest(const Thing& thing, std::string key, CalendarDate day, Kind kind,
                         std::string messageKey) const {
        return Request{std::move(key), LocalDateTime{day, reminderMinute_},
                       kind,           thing.profileId,
                       {thing.id},     Message{std::move(messageKey), {{"title", thing.title}}}};
    }

    void add(Request request, std::function<void(Request&)> complete = {}) {
        drafts_.push_back(Draft{std::move(request), std::move(complete)});
    }

    // Mode off silences a thing entirely. Any other mode allows digests, appointment requests and
    // presumed-done requests, while needs-input requests and reminders are for individual mode
    // only.
    void planThing(std::size_t position) {
        const Thing& thing = *order_.things[position];
        const NotifyMode mode = profiles_.mode(position);
        if (mode == NotifyMode::off) {
            return;
        }
        if (mayBeInDigest(thing)) {
            digestThings_.push_back(&thing);
        }
        planAppointment(thing);
        planPresumedDone(thing);
        if (mode != NotifyMode::individual) {
            return;
        }
        planNeedsInput(thing);
        planReminders(thing, profiles_.rank(position));
    }

    void planAppointment(const Thing& thing) {
        if (thing.status != Status::booked || !thing.appointmentDate) {
            return;
        }
        for (Request& request :
             appointmentRequests(thing, *thing.appointmentDate, input_.settings, reminderMinute_)) {
            // Each request is tested by its own fire time: for an appointment three days away the
            // week-before one is dropped and the day-before one can still be planned.
            if (isPlannable(request.fireAt.date, request.fireAt.minutes)) {
                add(std::move(request));
            }
        }
    }

    void planPresumedDone(const Thing& thing) {
        // A booked thing counts from its appointment, any other from presumedDoneOn.
        const std::optional<CalendarDate> day =
            thing.status == Status::booked ? thing.appointmentDate : thing.presumedDoneOn;
        if (!day || thing.told) {
            return;
        }
        // Fires the day after, while the key names the day itself: for the 14th the request fires
        // on the 15th under a key with the 14th.
        const CalendarDate fireDay = day->addingDays(1);
        if (isPlannable(fireDay, reminderMinute_)) {
            add(thingRequest(thing, "p:" + thing.id + ":" + day->description(), fireDay,
                             Kind::presumedDone, "notif.presumedDone"));
        }
    }

    void planNeedsInput(const Thing& thing) {
        if (thing.status != Status::needsInput || !thing.needsInputSince) {
            return;
        }
        const CalendarDate first = *thing.needsInputSince;
        // Asks on the first day and once more needsInputRepeatMonths later. Each day is tested
        // alone, so the repeat is planned even when the first day has passed.
        for (CalendarDate day : {first, first.addingMonths(EngineConfig::needsInputRepeatMonths)}) {
            if (isPlannable(day, reminderMinute_)) {
                // The missing rank is what marks a needs-input member for planDay and groupsOf;
                // the tone only fills the field, as the needs-input message does not use it.
                days_.at(day).push_back(DayMember{&thing, std::nullopt, Tone::gentle});
            }
        }
    }

    void planReminders(const Thing& thing, std::size_t rank) {
        const std::optional<CalendarDate> start = reminderStart(thing);
        if (!isOpen(thing.status) || !start || !thing.momentEnd) {
            return;
        }
        // Reminders of a seasonal thing stop at momentEnd or the horizon, whichever comes first;
        // those of other things run on past momentEnd to the horizon.
        const CalendarDate end =
            thing.seasonal ? std::min(*thing.momentEnd, horizonEnd_) : horizonEnd_;
        // No day before today is plannable.
        for (const Step& step : stepsFrom(*start, *thing.momentEnd, today_, end)) {
            // A step on today still has to pass this test, because the reminder minute may be
            // over.
            if (isPlannable(step.date, reminderMinute_)) {
                days_.at(step.date).push_back(DayMember{&thing, rank, step.tone});
            }
        }
    }

    // One request per person with reminders that day, in the standard order of their
    // ids, then the needs-input requests; all folded into one past the daily limit.
    void planDay(CalendarDate day, const std::vector<DayMember>& members) {
        // Counts the requests the day would make: one per distinct profile rank and one per
        // needs-input member. Three reminders for two people plus two needs-input members make
        // four.
        std::size_t count = 0;
        std::vector<bool> seen(profiles_.rankCount());
        for (const DayMember& member : members) {
            if (!member.profileRank || !seen[*member.profileRank]) {
                ++count;
            }
            if (member.profileRank) {
                seen[*member.profileRank] = true;
            }
        }
        // A count equal to the limit is still within it: four requests stay separate under a limit
        // of 4 and fold into one under 3.
        if (static_cast<std::int64_t>(count) > input_.limits.maxPerDay) {
            add(Request{"g:" + day.description(),
                        LocalDateTime{day, reminderMinute_},
                        Kind::reminder,
                        std::nullopt,
                        {},
                        {}},
                [this, &members](Request& request) { completeGlobal(request, members); });
            return;
        }
        for (std::vector<const DayMember*>& group : groupsOf(members)) {
            // The first member's id names a group of canonically equal ids.
            const std::string& profileId = group.front()->thing->profileId;
            // profileId refers to the string inside the thing, not to the group, so moving the
            // group into the capture leaves it valid whichever argument is evaluated first.
            add(Request{"r:" + profileId + ":" + day.description(),
                        LocalDateTime{day, reminderMinute_},
                        Kind::reminder,
                        profileId,
                        {},
                        {}},
                [group = std::move(group)](Request& request) { completeGroup(request, group); });
        }
        for (const DayMember& member : members) {
            if (!member.profileRank) {
                add(thingRequest(*member.thing, "n:" + member.thing->id + ":" + day.description(),
                                 day, Kind::needsInput, "notif.needsInput"));
            }
        }
    }

    // The reminders of each person, people by rank, each in the order of the things.
    static std::vector<std::vector<const DayMember*>>
    groupsOf(const std::vector<DayMember>& members) {
        std::vector<const DayMember*> reminders;
        for (const DayMember& member : members) {
            if (member.profileRank) {
                reminders.push_back(&member);
            }
        }
        // Stability keeps each person's reminders in the order of the things, which also decides
        // whose profile id names the group.
        std::stable_sort(reminders.begin(), reminders.end(),
                         [](const DayMember* a, const DayMember* b) {
                             return *a->profileRank < *b->profileRank;
                         });
        std::vector<std::vector<const DayMember*>> groups;
        for (const DayMember* member : reminders) {
            // After the sort equal ranks are neighbours, so a change of rank starts a new group:
            // ranks 0, 0, 2 give two groups.
            if (groups.empty() || groups.back().front()->profileRank != member->profileRank) {
                groups.emplace_back();
            }
            groups.back().push_back(member);
        }
        return groups;
    }

    static void completeGroup(Request& request, const std::vector<const DayMember*>& members) {
        for (const DayMember* member : members) {
            request.trackerIds.push_back(member->thing->id);
        }
        // A lone reminder gets its own title and tone; several share a text that only gives their
        // number.
        if (members.size() == 1) {
            request.message = reminderMessage(*members.front()->thing, members.front()->tone);
        } else {
            request.message = countMessage("notif.group", members.size());
        }
    }

    // The ids of the day's requests, in the standard order, equal ids in the order of
    // the requests. The members come in the order of the things, which is that order
    // unless two things have canonically equal ids.
    void completeGlobal(Request& request, const std::vector<DayMember>& members) const {
        std::vector<std::string> ids;
        ids.reserve(members.size());
        if (!order_.sharedIds) {
            for (const DayMember& member : members) {
                ids.push_back(member.thing->id);
            }
        } else {
            // Rebuilds the order in which planDay would have added the separate requests, groups
            // first and needs-input after, so that the stable sort keeps equal ids in that order.
            for (const auto& group : groupsOf(members)) {
                for (const DayMember* member : group) {
                    ids.push_back(member->thing->id);
                }
            }
            for (const DayMember& member : members) {
                if (!member.profileRank) {
                    ids.push_back(member.thing->id);
                }
            }
            std::stable_sort(ids.begin(), ids.end(), TextOrder{});
        }
        // The count has to be read before the ids are moved out on the next line.
        request.message = countMessage("notif.global", ids.size());
        request.trackerIds = std::move(ids);
    }

    static Message countMessage(std::string key, std::size_t count) {
        return Message{std::move(key), {{"count", std::to_string(count)}}};
    }

    // Any frequency but weekly is taken as monthly here, since planDigests has already returned
    // for off. With no weekday or monthday set, no day matches.
    bool isDigestDay(CalendarDate day) const {
        const Digest& digest = input_.settings.digest;
        if (digest.frequency == Digest::Frequency::weekly) {
            return digest.weekday && day.weekday() == *digest.weekday;
        }
        return digest.monthday && day.day() == *digest.monthday;
    }

    // Of a thing whose notify mode is not off: whether some day's digest may list it.
    static bool mayBeInDigest(const Thing& thing) {
        return thing.status == Status::needsInput ||
               (isOpen(thing.status) && reminderStart(thing).has_value());
    }

    // Of a thing that may be in a digest.
    static bool isInDigest(const Thing& thing, CalendarDate day) {
        if (thing.status == Status::needsInput) {
            return true;
        }
        // The dereference relies on mayBeInDigest, which lets an open thing into digestThings_
        // only if it has a start.
        if (*reminderStart(thing) > day) {
            return false;
        }
        // A seasonal thing is listed up to and including momentEnd, and not at all without one.
        return !thing.seasonal || (thing.momentEnd && *thing.momentEnd >= day);
    }

    void planDigests() {
        const Digest& digest = input_.settings.digest;
        if (digest.frequency == Digest::Frequency::off) {
            return;
        }
        const std::string key = digest.frequency == Digest::Frequency::weekly
                                    ? "notif.digest.week"
                                    : "notif.digest.month";
        for (CalendarDate day = today_; day <= horizonEnd_; day = day.addingDays(1)) {
            planDigest(day, key);
            // Once adding a day changes nothing, the loop condition would stay true forever if the
            // horizon ends on that day.
            if (day.addingDays(1) == day) {
                break; // saturated at the last representable day
            }
        }
    }

    void planDigest(CalendarDate day, const std::string& key) {
        // The horizon needs no test here because the loop in planDigests stops at it.
        if (!isDigestDay(day) || !isAfterNow(day, reminderMinute_)) {
            return;
        }
        // A day with nothing to list gets no request, and this must be known now, as the ids are
        // gathered only if the draft is kept.
        if (std::none_of(digestThings_.begin(), digestThings_.end(),
                         [&](const Thing* thing) { return isInDigest(*thing, day); })) {
            return;
        }
        // The completion copies `key`, which is a local of planDigests and gone by the time cut()
        // runs it.
        add(Request{"d:" + day.description(),
                    LocalDateTime{day, reminderMinute_},
                    Kind::digest,
                    std::nullopt,
                    {},
                    {}},
            [this, day, key](Request& request) {
                request.trackerIds.reserve(digestThings_.size());
                for (const Thing* thing : digestThings_) {
                    if (isInDigest(*thing, day)) {
                        request.trackerIds.push_back(thing->id);
                    }
                }
                request.message = countMessage(key, request.trackerIds.size());
            });
    }

    // Fire time first, then key; drafts equal in both stay in the order they were added.
    void sortDrafts() {
        std::stable_sort(drafts_.begin(), drafts_.end(), [](const Draft& a, const Draft& b) {
            if (a.request.fireAt != b.request.fireAt) {
                return a.request.fireAt < b.request.fireAt;
            }
            return text::canonicallyPrecedes(a.request.key, b.request.key);
        });
    }

    // Moves the request out, so a draft can be built only once.
    Request built(Draft& draft) const {
        if (draft.complete) {
            draft.complete(draft.request);
        }
        return std::move(draft.request);
    }

    Plan cut() {
        std::vector<Request> requests;
        // Exactly maxPending drafts still fit, and the plan is then not marked truncated.
        if (static_cast<std::int64_t>(drafts_.size()) <= input_.limits.maxPending) {
            requests.reserve(drafts_.size());
            for (Draft& draft : drafts_) {
                requests.push_back(built(draft));
            }
            return Plan{std::move(requests), false};
        }
        std::vector<CutItem> items;
        items.reserve(drafts_.size());
        for (const Draft& draft : drafts_) {
            items.push_back(CutItem{draft.request.key, draft.request.kind});
        }
        const CutChoice choice =
            chooseKept(items, input_.limits.maxPending, input_.limits.reservedAppointments);
        // One more place for the sentinel.
        requests.reserve(choice.kept.size() + 1);
        for (std::size_t index : choice.kept) {
            requests.push_back(built(drafts_[index]));
        }
        if (choice.firstDropped) {
            requests.push_back(sentinel(drafts_[*choice.firstDropped].request.fireAt));
        }
        // The sentinel was appended last; sorting moves it to the place its fire time and key give
        // it.
        sortByFireTime(requests);
        return Plan{std::move(requests), true};
    }

    // Members are initialised in the order declared here: horizonEnd_ is computed from today_,
    // profiles_ from order_.things and days_ from both dates, so they must not be rearranged. The
    // input is only referred to and has to outlive the pass.
    const Input& input_;
    CalendarDate today_;
    CalendarDate horizonEnd_;
    std::int64_t reminderMinute_;
    ThingOrder order_;
    ThingProfiles profiles_;
    DayBuckets days_;
    // In order, the things a digest may list.
    std::vector<const Thing*> digestThings_;
    std::vector<Draft> drafts_;
};

} // namespace

// The temporary pass lives until run() has returned, by which time the completions that point into
// it have been used.
Plan plan(const Input& input) {
    return Pass(input).run();
}

} // namespace norvalle::NotificationPlanner
