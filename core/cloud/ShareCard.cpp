/*
 * Builds the card that tells recipients where a thing stands, converts it and its parts to and
 * from JSON, and derives a digest from that JSON. The engine's cycle supplies the dates, while the
 * names come from the labels. Writing and reading mirror each other member by member, so a change
 * to one side needs the same change on the other. An unknown kind or mode text stops the reading
 * with an exception.
 */
#include "core/cloud/ShareCard.hpp"

#include "core/base/RawValue.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/OpenOccurrence.hpp"
#include "core/cloud/Sha256.hpp"

namespace norvalle {

// Sets only what a card must have. The optional members stay empty, and format and version keep
// their defaults.
ShareCard ShareCard::make(std::string thingId, std::string title, std::string sharedBy, Mode mode) {
    ShareCard card;
    card.thingId = std::move(thingId);
    card.title = std::move(title);
    card.sharedBy = std::move(sharedBy);
    card.mode = mode;
    return card;
}

// The cycle and the open occurrence are both taken from `kept`, so they rest on the same
// occurrences; the id, title and mode come from the input itself.
ShareCard ShareCard::make(const EngineInput& input, const ShareCardLabels& labels) {
    const EngineInput kept = input.droppingClosed();
    const Cycle cycle = Engine::cycle(kept);
    ShareCard card =
        make(input.tracker.id, input.tracker.title, labels.sharedBy, input.tracker.rule.mode);
    card.forWhom = labels.forWhom;
    // In these three statuses the card gets no target, even if the cycle carries a due date.
    const bool untargeted = cycle.status == Status::needsInput || cycle.status == Status::ended ||
                            cycle.status == Status::dismissed;
    // A season start turns the due date into a range. With a start of 1 May and a due date of 31
    // May the target is `between` those days; without a start it is `before` 31 May and `from`
    // stays empty.
    if (!untargeted && cycle.dueDate) {
        card.target = cycle.seasonStart
                          ? Target{Target::Kind::between, cycle.seasonStart, *cycle.dueDate}
                          : Target{Target::Kind::before, std::nullopt, *cycle.dueDate};
    }
    // The time travels only with a date; without an appointment date the card has no appointment
    // at all.
    if (cycle.appointmentDate) {
        card.appointment = Moment{*cycle.appointmentDate, cycle.appointmentTime};
    }
    card.lastDone = cycle.lastDoneOn;
    // A cycle presumed done names no open occurrence, even when the list still holds one. The id
    // is copied into the card because `kept` ends with this call.
    if (!cycle.presumedDone) {
        if (const Occurrence* open = Engine::openOccurrence(kept.occurrences)) {
            card.openOccurrence = open->id;
        }
    }
    return card;
}

// Clears the time on a copy, so the card itself keeps it. Two cards that differ only in when they
// were written get the same digest.
std::string ShareCard::digest() const {
    ShareCard copy = *this;
    copy.writtenAt.reset();
    return sha256Hex(toJSON(copy).canonicalText());
}

JSONValue toJSON(const ShareCardLabels& labels) {
    JSONValue object = JSONValue::object();
    setOptionalMember(object, "forWhom", labels.forWhom);
    setMember(object, "sharedBy", labels.sharedBy);
    return object;
}

ShareCardLabels fromJSON(const JSONValue& json, std::type_identity<ShareCardLabels>) {
    return ShareCardLabels{optionalMember<std::string>(json, "forWhom"),
                           requiredMember<std::string>(json, "sharedBy")};
}

namespace {

// Any kind other than `between` is written as "before", so a new kind needs its own text here and
// in kindOf.
const char* kindText(ShareCard::Target::Kind kind) {
    return kind == ShareCard::Target::Kind::between ? "between" : "before";
}

// The match is exact, including case: "Before" is refused like any unknown text.
ShareCard::Target::Kind kindOf(const std::string& text) {
    if (text == "between") {
        return ShareCard::Target::Kind::between;
    }
    if (text == "before") {
        return ShareCard::Target::Kind::before;
    }
    throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, "kind: " + text);
}

} // namespace

JSONValue toJSON(const ShareCard::Target& target) {
    JSONValue object = JSONValue::object();
    setMember(object, "kind", std::string(kindText(target.kind)));
    setOptionalMember(object, "from", target.from);
    setMember(object, "date", target.date);
    return object;
}

ShareCard::Target fromJSON(const JSONValue& json, std::type_identity<ShareCard::Target>) {
    return ShareCard::Target{kindOf(requiredMember<std::string>(json, "kind")),
                             optionalMember<CalendarDate>(json, "from"),
                             requiredMember<CalendarDate>(json, "date")};
}

JSONValue toJSON(const ShareCard::Moment& moment) {
    JSONValue object = JSONValue::object();
    setMember(object, "date", moment.date);
    setOptionalMember(object, "time", moment.time);
    return object;
}

ShareCard::Moment fromJSON(const JSONValue& json, std::type_identity<ShareCard::Moment>) {
    return ShareCard::Moment{requiredMember<CalendarDate>(json, "date"),
                             optionalMember<std::string>(json, "time")};
}

// The digest is taken over this object, so adding or renaming a member, or changing how a value is
// written, can change the digest of a card whose content stayed the same.
JSONValue toJSON(const ShareCard& card) {
    JSONValue object = JSONValue::object();
    setMember(object, "format", card.format);
    setMember(object, "version", card.version);
    setMember(object, "thingId", card.thingId);
    setMember(object, "title", card.title);
    setOptionalMember(object, "forWhom", card.forWhom);
    setMember(object, "sharedBy", card.sharedBy);
    setMember(object, "mode", std::string(rawValue(card.mode)));
    setOptionalMember(object, "target", card.target);
    setOptionalMember(object, "appointment", card.appointment);
    setOptionalMember(object, "lastDone", card.lastDone);
    setOptionalMember(object, "openOccurrence", card.openOccurrence);
    setOptionalMember(object, "writtenAt", card.writtenAt);
    return object;
}

// The values read replace the defaults of a fresh card, so format and version hold what the JSON
// says, not what this program would write.
ShareCard fromJSON(const JSONValue& json, std::type_identity<ShareCard>) {
    ShareCard card;
    card.format = requiredMember<std::string>(json, "format");
    card.version = requiredMember<std::int64_t>(json, "version");
    card.thingId = requiredMember<std::string>(json, "thingId");
    card.title = requiredMember<std::string>(json, "title");
    card.forWhom = optionalMember<std::string>(json, "forWhom");
    card.sharedBy = requiredMember<std::string>(json, "sharedBy");
    // The text may name no known mode. Such a card is refused, since leaving the member alone
    // would pass it off as the default `task`.
    const auto mode = fromRawValue<Mode>(requiredMember<std::string>(json, "mode"));
    if (!mode) {
        throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted, "mode");
    }
    card.mode = *mode;
    card.target = optionalMember<ShareCard::Target>(json, "target");
    card.appointment = optionalMember<ShareCard::Moment>(json, "appointment");
    card.lastDone = optionalMember<CalendarDate>(json, "lastDone");
    card.openOccurrence = optionalMember<std::string>(json, "openOccurrence");
    card.writtenAt = optionalMember<std::string>(json, "writtenAt");
    return card;
}

} // namespace norvalle
