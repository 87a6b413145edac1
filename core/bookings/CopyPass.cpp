/*
 * Runs one pass that brings calendar copies into step with own events. run builds a Pass over the
 * bases and links and calls queued, ownEvents and vanished once each, then finish hands over the
 * report. The steps share report_, whose links start as the given ones and are changed in place,
 * and handled_, which keeps a queued event from being judged twice. CopyFollow::decide chooses
 * between the sides and the pass carries the choice out. lookups runs the same pass against a
 * recorder to learn its searches.
 */
#include "core/bookings/CopyPass.hpp"

#include "core/bookings/CopyFollow.hpp"

#include <optional>
#include <set>

namespace norvalle::CopyPass {

namespace {

using BookingFollow::Agreement;
using BookingFollow::Moment;
using std::optional;
using std::string;

// Holds the state of one pass. It keeps a reference to the agenda and pointers into the bases
// vector, so both must outlive it.
class Pass {
public:
    Pass(SystemAgenda& agenda, const std::vector<Base>& bases, const Links& links,
         CalendarDate today)
        : agenda_(agenda), today_(today) {
        report_.links = links;
        for (const Base& base : bases) {
            // The map orders bases by event id, which gives ownEvents its ascending order. If two
            // bases share an id, emplace keeps the first.
            bases_.emplace(base.event.id, &base);
        }
    }

    void queued(const std::map<string, string>& pending) {
        if (bases_.empty()) {
            return;
        }
        for (const auto& [eventId, calendarId] : pending) {
            auto base = bases_.find(eventId);
            if (base != bases_.end()) {
                // Marked before the attempt, so an event whose copy could not be written is still
                // left out of ownEvents in this pass.
                handled_.insert(eventId);
                copyQueued(*base->second, calendarId);
            }
        }
    }

    void ownEvents() {
        for (const auto& [eventId, base] : bases_) {
            if (!handled_.contains(eventId)) {
                followOwnEvent(*base);
            }
        }
    }

    void vanished() {
        // The ids are collected first because followVanished erases from report_.links, which
        // would invalidate the iterator of a loop over that map.
        std::vector<string> ids;
        for (const auto& entry : report_.links) {
            if (!bases_.contains(entry.first)) {
                ids.push_back(entry.first);
            }
        }
        for (const string& eventId : ids) {
            followVanished(eventId, report_.links.at(eventId));
        }
    }

    // Moves the report out, so this must be the last call on the pass.
    Report finish() { return std::move(report_); }

private:
    // Returns a copy of the link, so later changes to report_.links do not affect it.
    optional<Link> linkOf(const string& eventId) const {
        auto found = report_.links.find(eventId);
        if (found == report_.links.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    // Absent when the calendar could not be searched.
    optional<Found> lookUp(const optional<string>& localId, const optional<string>& uid,
                           const optional<string>& calendarId) {
        // Only SystemAgendaError becomes an absent answer; another exception leaves the pass.
        // Absent differs from a Found without a copy, which means that the search ran.
        try {
            return agenda_.find(localId, uid, calendarId);
        } catch (const SystemAgendaError&) {
            return std::nullopt;
        }
    }

    void noteUid(const Event& event, const optional<string>& uid) {
        // Reports the uid only when it is news: nothing is noted if the event already carries the
        // same one.
        if (uid && uid != event.copyUid) {
            report_.uids[event.id] = *uid;
        }
    }

    void copyQueued(const Base& base, const string& calendarId) {
        const Event& event = base.event;
        Moment target = base.moment();
        optional<Link> old = linkOf(event.id);
        // With neither a link nor a copyUid there is nothing to search for, so the copy is written
        // straight away.
        if (old || event.copyUid) {
            optional<Found> found =
                old ? lookUp(old->localId, old->uid ? old->uid : event.copyUid, old->calendarId)
                    : lookUp(std::nullopt, event.copyUid, std::nullopt);
            if (!found) {
                // A copy may exist that could not be seen: writing would duplicate it.
                report_.unwritten.push_back(event.id);
                return;
            }
            if (found->copy && standsAt(*found->copy, target)) {
                const Copy& copy = *found->copy;
                // What the copy does not tell is filled in: the calendar from the queue entry, the
                // uid from the old link. Both halves of the agreement are the target, since the
                // copy now stands there.
                report_.links[event.id] =
                    Link{copy.localId, copy.calendarId.value_or(calendarId),
                         copy.uid ? copy.uid : (old ? old->uid : std::nullopt),
                         Agreement{target, target}, std::nullopt};
                noteUid(event, copy.uid);
                return;
            }
        }
        write(base, calendarId, target);
    }

    // True when the copy stands at the moment, at once or after a successful move.
    bool standsAt(const Copy& copy, const Moment& target) {
        // The order matters: move is called only when the moments differ, so a copy already in
        // place is not touched.
        return copy.moment() == target || agenda_.move(copy.localId, target.date, target.time);
    }

    void write(const Base& base, const string& calendarId, const Moment& target) {
        // An absent result leaves an existing link as it was and lists the event as unwritten.
        optional<Written> written = agenda_.write(base.event, calendarId);
        if (!written) {
            report_.unwritten.push_back(base.event.id);
            return;
        }
        report_.links[base.event.id] = Link{written->localId, written->calendarId, written->uid,
                                            Agreement{target, target}, std::nullopt};
        noteUid(base.event, written->uid);
    }

    void followOwnEvent(const Base& base) {
        const Event& event = base.event;
        optional<Link> old = linkOf(event.id);
        // An event that was neither linked nor given a copyUid has no copy to follow.
        if (!old && !event.copyUid) {
            return;
        }
        // The event's own uid comes before the link's here, the reverse of the order in
        // copyQueued.
        optional<string> uid = event.copyUid ? event.copyUid : (old ? old->uid : std::nullopt);
        optional<Found> found =
            lookUp(old ? old->localId : std::nullopt, uid, old ? old->calendarId : std::nullopt);
        if (!found) {
            return;
        }
        Link link = old.value_or(Link{});
        // The own event exists in this pass, so a mark left from when it had vanished no longer
        // applies.
        link.gone.reset();
        optional<CopyFollow::Copy> copy;
        if (found->copy) {
            const Copy& seen = *found->copy;
            link.localId = seen.localId;
            if (seen.calendarId) {
                link.calendarId = seen.calendarId;
            }
            if (seen.uid) {
                link.uid = seen.uid;
            }
            noteUid(event, seen.uid);
            copy = CopyFollow::Copy{seen.date, seen.time, seen.modifiedAt};
        }
        Moment moment = base.moment();
        CopyFollow::Input input{
            today_, CopyFollow::Base{moment.date, moment.time, base.updatedAt, base.bookedOn}, copy,
            old ? old->last : std::nullopt, found->calendarVisible};
        CopyFollow::Decision decision = CopyFollow::decide(input);
        // Must run before the link is stored, because it may replace link.last.
        carryOut(event.id, decision, found->copy, link);
        // When a search by copyUid alone finds no copy, no link is created.
        if (found->copy || old) {
            report_.links[event.id] = link;
        }
    }

    void carryOut(const string& eventId, const CopyFollow::Decision& decision,
                  const optional<Copy>& copy, Link& link) {
        const auto& action = decision.action.value;
        if (const auto* move = std::get_if<CopyFollow::Action::MoveCopy>(&action)) {
            // copy is set here, since decide yields MoveCopy only when it was given a copy. If the
            // move does not succeed, the old agreement stays and the next pass judges again.
            if (agenda_.move(copy->localId, move->moment.date, move->moment.time)) {
                link.last = decision.last;
            }
        } else if (const auto* move = std::get_if<CopyFollow::Action::MoveBase>(&action)) {
            // Moving the base is left to the reader of the report, so link.last keeps the earlier
            // agreement.
            report_.follows.push_back(
                {Follow::Kind::moveBase, eventId, move->moment.date, move->moment.time});
        } else if (std::holds_alternative<CopyFollow::Action::DeleteBase>(action)) {
            report_.follows.push_back(
                {Follow::Kind::deleteBase, eventId, std::nullopt, std::nullopt});
        } else {
            link.last = decision.last;
        }
    }

    // Handles a link whose own event is not among the bases. Its copy is removed or released; if
    // the copy is missing too, the link may stay with a gone date so that a returning copy is
    // noticed. The link is taken by value because the map entry may be erased.
    void followVanished(const string& eventId, Link link) {
        // With gone on 10 May the link is still kept on 10 May and dropped on 11 May, without a
        // lookup.
        if (link.gone && *link.gone < today_) {
            report_.links.erase(eventId);
            return;
        }
        optional<Found> found = lookUp(link.localId, link.uid, link.calendarId);
        if (!found) {
            return;
        }
        if (link.gone) {
            // Both sides had vanished and the copy has turned up again: it is reported as copyBack
            // with its present moment, and the link stays unchanged.
            if (found->copy) {
                report_.follows.push_back(
                    {Follow::Kind::copyBack, eventId, found->copy->date, found->copy->time});
            }
            return;
        }
        if (found->copy) {
            removeStandingCopy(eventId, link, *found);
            return;
        }
        // A calendar that cannot be seen (gone, or away) may hold the copy still: its
        // removal waits until the calendar is seen again.
        if (!found->calendarVisible && link.last) {
            return;
        }
        // An agreed date of 20 May seen on 15 May becomes the gone date, and the agreement is
        // cleared. Without an agreement, or with one in the past, there is nothing to wait for.
        if (link.last && link.last->booking.date >= today_) {
            report_.links[eventId] = Link{link.localId, link.calendarId, link.uid, std::nullopt,
                                          link.last->booking.date};
        } else {
            report_.links.erase(eventId);
        }
    }

    // A copy still at the agreed moment goes; one moved since stays as an
    // ordinary event. The link goes unless the removal failed.
    void removeStandingCopy(const string& eventId, const Link& link, const Found& found) {
        const Copy& copy = *found.copy;
        // The absent base sends decide into its branch for a missing base, which compares the copy
        // with the last agreed moment.
        CopyFollow::Input input{today_, std::nullopt,
                                CopyFollow::Copy{copy.date, copy.time, copy.modifiedAt}, link.last,
                                found.calendarVisible};
        if (std::holds_alternative<CopyFollow::Action::RemoveCopy>(
                CopyFollow::decide(input).action.value)) {
            try {
                agenda_.remove(copy.localId);
            } catch (const SystemAgendaError&) {
                return;
            }
        }
        report_.links.erase(eventId);
    }

    SystemAgenda& agenda_;
    CalendarDate today_;
    std::map<string, const Base*> bases_;
    std::set<string> handled_;
    Report report_;
};

// Records each lookup and answers none, and writes nothing: the pass then decides
// nothing, and makes every lookup its inputs call for.
class LookupRecorder : public SystemAgenda {
public:
    std::vector<Lookup> made;

    std::optional<Written> write(const Event&, const string&) override { return std::nullopt; }
    bool move(const string&, CalendarDate, const optional<string>&) override { return false; }
    void remove(const string&) override { throw SystemAgendaError("nothing is removed"); }
    Found find(const optional<string>& localId, const optional<string>& uid,
               const optional<string>& calendarId) override {
        made.push_back({localId, uid, calendarId});
        // Throwing makes lookUp answer absent, so each caller stops there. An empty Found would
        // instead count as a copy that is missing.
        throw SystemAgendaError("not looked up");
    }
};

} // namespace

std::vector<Lookup> lookups(const std::vector<Base>& bases, const Links& links,
                            const std::map<string, string>& pending, CalendarDate today) {
    LookupRecorder recorder;
    // The report is dropped; only the recorded searches matter. Using run itself keeps their order
    // the same as in a real pass.
    run(recorder, bases, links, pending, today);
    return std::move(recorder.made);
}

Report run(SystemAgenda& agenda, const std::vector<Base>& bases, const Links& links,
           const std::map<string, string>& pending, CalendarDate today) {
    Pass pass(agenda, bases, links, today);
    // queued must come before ownEvents, which skips the ids it has handled. Links added by these
    // two steps belong to known bases, so vanished does not pick them up.
    pass.queued(pending);
    pass.ownEvents();
    pass.vanished();
    return pass.finish();
}

} // namespace norvalle::CopyPass
