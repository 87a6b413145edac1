// The notification planner in its plain form: every reminder day of every thing
// walked from its start, every request built in full before the plan is cut to the
// pending limit. Slow, and easy to check by reading; the planner proper must give
// the same plan for every input.
#include "tests/core/planners/PlainPlanner.hpp"

#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace norvalle::NotificationPlanner {
namespace plain {
namespace {

// The offset is the day's distance from momentEnd, negative before it. The lower bound itself is
// already soon and so is offset 0; overdue starts at 1.
Tone toneAt(std::int64_t offset) {
    if (offset < EngineConfig::reminderPhaseBounds[0]) {
        return Tone::gentle;
    }
    return offset <= 0 ? Tone::soon : Tone::overdue;
}

// The gap to the next step depends on the distance from momentEnd, so the walk has to begin at the
// true start; beginning at today could land on other days. With momentEnd 03-20 and start 03-12,
// the planner tests expect steps on 03-12 and 03-19. A start after end gives no steps.
std::vector<Step> plainSteps(CalendarDate start, CalendarDate momentEnd, CalendarDate end) {
    std::vector<Step> result;
    for (CalendarDate day = start; day <= end;) {
        const std::int64_t offset = day.daysSince(momentEnd);
        result.push_back(Step{day, toneAt(offset)});
        const CalendarDate next = day.addingDays(EngineConfig::reminderSpacing(offset));
        if (next <= day) {
            break; // saturated at the end of the representable days
        }
        day = next;
    }
    return result;
}

// The requests must already be in fire order, so that the earliest appointments are the ones
// picked. Fewer keys come back when there are not that many appointments.
std::set<std::string> reservedKeys(const std::vector<Request>& requests, std::int64_t count) {
    std::set<std::string> keys;
    std::int64_t taken = 0;
    for (const Request& request : requests) {
        if (taken >= count) {
            break;
        }
        if (request.kind == Kind::appointment) {
            keys.insert(request.key);
            ++taken;
        }
    }
    return keys;
}

// Takes the moment at which the first dropped request would have fired, and belongs to no person
// or thing.
Request sentinel(const Request& firstDropped) {
    return Request{"s:" + firstDropped.fireAt.date.description(),
                   firstDropped.fireAt,
                   Kind::sentinel,
                   std::nullopt,
                   {},
                   Message{"notif.sentinel", {}}};
}

void plainSortByFireTime(std::vector<Request>& requests) {
    std::stable_sort(requests.begin(), requests.end(), [](const Request& a, const Request& b) {
        if (a.fireAt != b.fireAt) {
            return a.fireAt < b.fireAt;
        }
        // Requests with the same fire time go by key, so their order does not depend on when they
        // were collected.
        return text::canonicallyPrecedes(a.key, b.key);
    });
}

// Cuts a list in fire order down to the pending limit. Reserved appointments are kept wherever
// they stand, the earliest other requests fill the free places, and one place is set aside for the
// sentinel. With maxPending 60 and 20 reserved, 60 - 1 - 20 leaves 39 free places.
Plan plainCut(std::vector<Request> requests, std::int64_t maxPending,
              std::int64_t reservedAppointments) {
    if (static_cast<std::int64_t>(requests.size()) <= maxPending) {
        return Plan{std::move(requests), false};
    }
    const std::set<std::string> reserved = reservedKeys(requests, reservedAppointments);
    std::int64_t freePlaces = maxPending - 1 - static_cast<std::int64_t>(reserved.size());
    std::vector<Request> kept;
    std::optional<Request> firstDropped;
    for (Request& request : requests) {
        if (reserved.contains(request.key)) {
            kept.push_back(std::move(request));
        } else if (freePlaces > 0) {
            --freePlaces;
            kept.push_back(std::move(request));
        } else if (!firstDropped) {
            // Free places never grow again, so the first request to get here is the earliest one
            // dropped, and it sets the sentinel's time.
            firstDropped = std::move(request);
        }
    }
    if (firstDropped) {
        kept.push_back(sentinel(*firstDropped));
    }
    // The sentinel was added at the end, but kept appointments may fire after it.
    plainSortByFireTime(kept);
    return Plan{std::move(kept), true};
}

struct TextOrder {
    bool operator()(const std::string& a, const std::string& b) const {
        return text::canonicallyPrecedes(a, b);
    }
};

// The reminders and needs-input requests of one day.
struct DayBucket {
    // Grouped by profile id. The tone is kept with the thing because a group of one writes its
    // message from it.
    std::map<std::string, std::vector<std::pair<const Thing*, Tone>>, TextOrder> groups;
    std::vector<Request> extras;
};

// Plans one input, once. Things fill result_ and buckets_, the buckets are emptied into result_,
// digests are added and the whole is sorted. It keeps a reference to the input and pointers to its
// things, so the input must outlive it, and run must not be called twice since it moves out of the
// members.
class Pass {
public:
    // A reminder time that does not parse falls back to the default. value_or evaluates its
    // argument in either case, so the default itself has to parse.
    explicit Pass(const Input& input)
        : input_(input), today_(input.now.date),
          horizonEnd_(today_.addingDays(input.limits.horizonDays)),
          reminderMinute_(parseTimeOfDay(input.settings.reminderTime)
                              .value_or(*parseTimeOfDay(EngineConfig::defaultReminderTime))) {
        for (const Profile& profile : input.profiles) {
            modes_.emplace(profile.id, profile.notifyMode); // the first entry counts
        }
    }

    std::vector<Request> run() {
        for (const Thing* thing : thingsInOrder()) {
            planThing(*thing);
        }
        // Must come after the loop: a day can be held against the limit only when every thing has
        // added its part. Digests go straight to result_ and are not counted.
        emitBuckets();
        planDigests();
        plainSortByFireTime(result_);
        return std::move(result_);
    }

private:
    std::vector<const Thing*> thingsInOrder() const {
        std::vector<const Thing*> things;
        for (const Thing& thing : input_.things) {
            things.push_back(&thing);
        }
        // Decides the order of ids inside groups and digests, whatever order the input has them
        // in.
        std::stable_sort(things.begin(), things.end(), [](const Thing* a, const Thing* b) {
            return text::canonicallyPrecedes(a->id, b->id);
        });
        return things;
    }

    NotifyMode modeOf(const Thing& thing) const {
        const auto found = modes_.find(thing.profileId);
        return found == modes_.end() ? NotifyMode::individual : found->second;
    }

    // Strictly after now: at 09:30 sharp, a 09:30 request for today is already too late.
    bool isAfterNow(CalendarDate day, std::int64_t minute) const {
        return day > today_ || (day == today_ && minute > input_.now.minutes);
    }

    // After now and no later than the horizon end.
    bool isPlannable(CalendarDate day, std::int64_t minute) const {
        return isAfterNow(day, minute) && day <= horizonEnd_;
    }

    static bool isOpen(Status status) {
        return status == Status::scheduled || status == Status::toBook || status == Status::toDo ||
               status == Status::overdue;
    }

    static std::optional<CalendarDate> reminderStart(const Thing& thing) {
        return thing.snoozedUntil ? thing.snoozedUntil : thing.bookFrom;
    }

    Request thingRequest(const Thing& thing, std::string key, CalendarDate day, Kind kind,
                         std::string messageKey) const {
        return Request{std::move(key), LocalDateTime{day, reminderMinute_},
                       kind,           thing.profileId,
                       {thing.id},     Message{std::move(messageKey), {{"title", thing.title}}}};
    }

    // Appointments and presumed-done questions go out in digest mode too. Needs-input requests and
    // reminders are for individual mode only; in digest mode the digest lists those things
    // instead.
    void planThing(const Thing& thing) {
        const NotifyMode mode = modeOf(thing);
        if (mode == NotifyMode::off) {
            return;
        }
        planAppointment(thing);
        planPresumedDone(thing);
        if (mode != NotifyMode::individual) {
            return;
        }
        planNeedsInput(thing);
        planReminders(thing);
    }

    void planAppointment(const Thing& thing) {
        if (thing.status != Status::booked || !thing.appointmentDate) {
            return;
        }
        for (Request& request :
             appointmentRequests(thing, *thing.appointmentDate, input_.settings, reminderMinute_)) {
            if (isPlannable(request.fireAt.date, request.fireAt.minutes)) {
                result_.push_back(std::move(request));
            }
        }
    }

    void planPresumedDone(const Thing& thing) {
        const std::optional<CalendarDate> day =
            thing.status == Status::booked ? thing.appointmentDate : thing.presumedDoneOn;
        if (!day || thing.told) {
            return;
        }
        // The question fires the day after, while the key keeps the day itself: 03-12 gives
        // p:b:2026-03-12, fired on 03-13.
        const CalendarDate fireDay = day->addingDays(1);
        if (isPlannable(fireDay, reminderMinute_)) {
            result_.push_back(thingRequest(thing, "p:" + thing.id + ":" + day->description(),
                                           fireDay, Kind::presumedDone, "notif.presumedDone"));
        }
    }

    void planNeedsInput(const Thing& thing) {
        if (thing.status != Status::needsInput || !thing.needsInputSince) {
            return;
        }
        const CalendarDate first = *thing.needsInputSince;
        // The two days are tested separately, so the repeat still comes when the first day has
        // passed. Both go into a bucket and so count toward maxPerDay.
        for (CalendarDate day : {first, first.addingMonths(EngineConfig::needsInputRepeatMonths)}) {
            if (isPlannable(day, reminderMinute_)) {
                buckets_[day].extras.push_back(
                    thingRequest(thing, "n:" + thing.id + ":" + day.description(), day,
                                 Kind::needsInput, "notif.needsInput"));
            }
        }
    }

    void planReminders(const Thing& thing) {
        const std::optional<CalendarDate> start = reminderStart(thing);
        if (!isOpen(thing.status) || !start || !thing.momentEnd) {
            return;
        }
        // A seasonal thing stops at its momentEnd and so never gets an overdue step; others go on
        // to the horizon.
        const CalendarDate end =
            thing.seasonal ? std::min(*thing.momentEnd, horizonEnd_) : horizonEnd_;
        for (const Step& step : plainSteps(*start, *thing.momentEnd, end)) {
            if (isPlannable(step.date, reminderMinute_)) {
                buckets_[step.date].groups[thing.profileId].emplace_back(&thing, step.tone);
            }
        }
    }

    // The limit counts requests, not things: two things of ann plus one each of bob and me make
    // three requests. They pass a limit of 3 and fold at 2; with a limit of 0 even a single
    // request folds.
    void emitBuckets() {
        for (auto& [day, bucket] : buckets_) {
            std::vector<Request> requests;
            for (const auto& [profileId, members] : bucket.groups) {
                requests.push_back(groupRequest(day, profileId, members));
            }
            for (Request& extra : bucket.extras) {
                requests.push_back(std::move(extra));
            }
            if (static_cast<std::int64_t>(requests.size()) > input_.limits.maxPerDay) {
                requests = {globalRequest(day, requests)};
            }
            for (Request& request : requests) {
                result_.push_back(std::move(request));
            }
        }
    }

    Request groupRequest(CalendarDate day, const std::string& profileId,
                         const std::vector<std::pair<const Thing*, Tone>>& members) const {
        Request request{"r:" + profileId + ":" + day.description(),
                        LocalDateTime{day, reminderMinute_},
                        Kind::reminder,
                        profileId,
                        {},
                        {}};
        for (const auto& [thing, tone] : members) {
            request.trackerIds.push_back(thing->id);
        }
        if (members.size() == 1) {
            request.message = reminderMessage(*members.front().first, members.front().second);
        } else {
            request.message = countMessage("notif.group", members.size());
        }
        return request;
    }

    Request globalRequest(CalendarDate day, const std::vector<Request>& folded) const {
        std::vector<std::string> ids;
        for (const Request& request : folded) {
            ids.insert(ids.end(), request.trackerIds.begin(), request.trackerIds.end());
        }
        // The ids arrive grouped by profile, so they are put back in id order.
        std::stable_sort(ids.begin(), ids.end(), TextOrder{});
        // Has to be built before ids is moved from below.
        Message message = countMessage("notif.global", ids.size());
        return Request{"g:" + day.description(), LocalDateTime{day, reminderMinute_},
                       Kind::reminder,           std::nullopt,
                       std::move(ids),           std::move(message)};
    }

    static Message countMessage(std::string key, std::size_t count) {
        return Message{std::move(key), {{"count", std::to_string(count)}}};
    }

    // Reached only for weekly and monthly, as planDigests returns early for off. An unset weekday
    // or monthday matches no day.
    bool isDigestDay(CalendarDate day) const {
        const Digest& digest = input_.settings.digest;
        if (digest.frequency == Digest::Frequency::weekly) {
            return digest.weekday && day.weekday() == *digest.weekday;
        }
        return digest.monthday && day.day() == *digest.monthday;
    }

    // Needs-input things are listed whatever their dates, unless the mode is off. Others must be
    // open and started by that day; a seasonal one also needs a momentEnd that is not before it,
    // so one ending 03-18 is in on 03-16 and out on 03-23.
    bool isInDigest(const Thing& thing, CalendarDate day) const {
        if (modeOf(thing) == NotifyMode::off) {
            return false;
        }
        if (thing.status == Status::needsInput) {
            return true;
        }
        const std::optional<CalendarDate> start = reminderStart(thing);
        if (!isOpen(thing.status) || !start || *start > day) {
            return false;
        }
        return !thing.seasonal || (thing.momentEnd && *thing.momentEnd >= day);
    }

    void planDigests() {
        const Digest& digest = input_.settings.digest;
        if (digest.frequency == Digest::Frequency::off) {
            return;
        }
        const std::vector<const Thing*> things = thingsInOrder();
        const std::string key = digest.frequency == Digest::Frequency::weekly
                                    ? "notif.digest.week"
                                    : "notif.digest.month";
        for (CalendarDate day = today_; day <= horizonEnd_; day = day.addingDays(1)) {
            planDigest(day, key, things);
            // Without this check the loop would not end when horizonEnd_ is that last day.
            if (day.addingDays(1) == day) {
                break; // saturated at the last representable day
            }
        }
    }

    void planDigest(CalendarDate day, const std::string& key,
                    const std::vector<const Thing*>& things) {
        if (!isDigestDay(day) || !isAfterNow(day, reminderMinute_)) {
            return;
        }
        std::vector<std::string> ids;
        for (const Thing* thing : things) {
            if (isInDigest(*thing, day)) {
                ids.push_back(thing->id);
            }
        }
        if (ids.empty()) {
            return;
        }
        Message message = countMessage(key, ids.size());
        result_.push_back(Request{"d:" + day.description(), LocalDateTime{day, reminderMinute_},
                                  Kind::digest, std::nullopt, std::move(ids), std::move(message)});
    }

    const Input& input_;
    // Declared before horizonEnd_, which is computed from it; members are initialised in the order
    // of declaration.
    CalendarDate today_;
    CalendarDate horizonEnd_;
    std::int64_t reminderMinute_;
    std::map<std::string, NotifyMode> modes_;
    std::map<CalendarDate, DayBucket> buckets_;
    std::vector<Request> result_;
};

} // namespace

} // namespace plain

// The qualified name matters: an unqualified call here would find this function itself and
// recurse.
std::vector<Step> plainSteps(CalendarDate start, CalendarDate momentEnd, CalendarDate end) {
    return plain::plainSteps(start, momentEnd, end);
}

Plan plainPlan(const Input& input) {
    using namespace plain;
    // The requests come out of run in fire order, which plainCut relies on to pick the earliest
    // ones.
    return plainCut(Pass(input).run(), input.limits.maxPending, input.limits.reservedAppointments);
}

} // namespace norvalle::NotificationPlanner
