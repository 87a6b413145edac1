#pragma once

#include "app/clock/DayBridge.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/SeriesReach.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {

class IcsRuleSteps;
struct IcsEventReading;

// One event of an event file: its series and its changed occurrences (components with
// the same UID and a RECURRENCE-ID), with the file's time zones. Edits change the
// components in place, so properties this code does not know are kept; lines libical
// cannot read are written back as they were, and libical's error properties never are.
class IcsEvent {
public:
    // At most this many occurrences of one event are given for one window.
    static constexpr std::size_t occurrenceCap = 1000;

    // The events of a file's text, one per UID in the order they first appear. Empty,
    // with the reason, when the text is no calendar or holds no event. Events that will be
    // written keep the lines libical cannot read (which costs a parse per line when there
    // are such lines); others only drop them. `cautions` gets what is read otherwise than
    // written: the zones that neither the system nor the file knows, read as floating; the
    // file's own time zones read at a fixed offset (see readCostlyZonesAtFixedOffsets); and
    // the repeating rules that are not followed, each with its event's UID. Every date of
    // an EXDATE or RDATE line is read, however many share it (see icsDatesOneALine).
    // `complaints` gets what libical would have printed about the text, which it is kept
    // from printing (see IcsQuietText).
    static std::vector<IcsEventReading> parseAll(const std::string& text, const DayBridge& calendar,
                                                 bool forWriting, std::string& reason,
                                                 std::vector<std::string>& cautions,
                                                 std::vector<std::string>& complaints);
    // A new event file holding `event` under `uid`.
    static IcsEvent make(const std::string& uid, const StoreEvent& event,
                         const DayBridge& calendar);

    IcsEvent(const IcsEvent& other);
    IcsEvent(IcsEvent&&) noexcept;
    IcsEvent& operator=(IcsEvent&&) noexcept;
    ~IcsEvent();

    // A whole calendar text holding this event and its time zones.
    std::string text() const;
    // This event's components only, as they stand in a file among others.
    std::string componentsText() const;
    std::string uid() const;
    bool repeats() const;
    // Whether the file holds the series; one that holds only changed occurrences of it
    // gives each as an event of its own (StoreEvent::isApartFromSeries).
    bool hasSeries() const;
    // The revision of the series as RFC 5546 orders versions: its SEQUENCE, then its
    // DTSTAMP in seconds since 1970 (the lowest value when it writes none); none when the
    // file holds only changed occurrences.
    std::optional<std::pair<std::int64_t, std::int64_t>> seriesRevision() const;

    // Occurrences that overlap [from, to), by start; `occurrenceDate` holds each one's
    // original start. Identifiers and calendar are left for the caller. At most
    // `occurrenceCap` of them: `cut` tells whether more were left out.
    //
    // These three follow the repeating rules with the caller's `steps`: once they are
    // spent, answers lack the starts the rules did not reach.
    std::vector<StoreEvent> occurrences(Instant from, Instant to, IcsRuleSteps& steps,
                                        bool& cut) const;
    std::optional<StoreEvent> first(IcsRuleSteps& steps) const;
    // Every occurrence, by start, of an event that does not repeat: itself and its
    // changed occurrences.
    std::vector<StoreEvent> stillOccurrences() const;
    std::optional<StoreEvent> occurrence(Instant originalStart, IcsRuleSteps& steps) const;
    // Where all its occurrences lie, followed with `steps`; open, without following its
    // rules, when one has neither COUNT nor UNTIL, and when `steps` are spent or the
    // occurrences pass occurrenceCap.
    SeriesReach reach(IcsRuleSteps& steps) const;

    // Writes `event` over the whole event; a repeating one moves by as much as the
    // occurrence `originalStart` moved (its rule's end, added and left-out dates with it).
    // The change of that occurrence is dropped; every other change moves with the series,
    // keeps what it changed and takes the edit's values where it held the ones the edit
    // changed (see carryChanges).
    void setAll(const StoreEvent& event, Instant originalStart);
    // Writes `event` as the change of one occurrence.
    void setOccurrence(const StoreEvent& event, Instant originalStart);
    // Leaves out one occurrence.
    void exclude(Instant originalStart);
    // Ends the series before `originalStart` (UNTIL, or a smaller COUNT).
    void endBefore(Instant originalStart);
    // The series from `originalStart` on as an event of its own under `uid`, moved as
    // `event` moved that occurrence and holding its values. The changes of later
    // occurrences and the later left-out and added dates go with it, moved likewise, as
    // setAll moves them; it holds no component of this event's UID.
    IcsEvent restFrom(Instant originalStart, const std::string& uid, const StoreEvent& event) const;

private:
    struct Parts;
    explicit IcsEvent(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts_;
};

// One UID of a file: its event, or why it does not read as one.
struct IcsEventReading {
    std::string uid;
    std::optional<IcsEvent> event;
    std::string reason;
    // The event components of the UID in the calendar, and those libical reads at any
    // depth (a damaged component may hold more): where they differ, a change would leave
    // some behind.
    std::size_t components = 0;
    std::size_t componentsAtAnyDepth = 0;
};

} // namespace norvalle
