/*
 * Picks the date question for a thing form from the answers given so far, and compares and writes
 * such questions. The schedule of the base leads the choice, with the history deciding between
 * asking for a date and asking for the last time or nothing.
 */
#include "core/planners/DateQuestion.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/planners/ThingDraft.hpp"

#include <array>
#include <string>
#include <string_view>

namespace norvalle {

DateQuestion DateQuestion::make(const ThingAnswers& answers) {
    // Without a base there is no schedule to read. An own thing with no history skips its base
    // too, while one with a history goes on to the schedule.
    if ((answers.isOwn && !answers.hasHistory) || !answers.base) {
        return when(answers.comesBack);
    }
    const Schedule& schedule = answers.base->schedule;
    // A one-off thing asks for its date only while it has no history.
    const DateQuestion oneOff = answers.hasHistory ? plain(Kind::none) : when(false);
    switch (schedule.kind()) {
    case Schedule::Kind::interval:
        return answers.hasHistory ? plain(Kind::lastTime) : when(true);
    case Schedule::Kind::seasonal:
        // A season is asked for with or without a history, prefilled with the schedule's bounds.
        return season(schedule.asSeasonal()->start, schedule.asSeasonal()->end);
    case Schedule::Kind::anchor: {
        const Schedule::Anchor& anchor = *schedule.asAnchor();
        // Only a due anchor that doesn't renew counts as one-off; other anchors ask for validity
        // whatever the history.
        if (anchor.key != ThingDraft::dueAnchorKey || anchor.renew) {
            return plain(Kind::validity);
        }
        return oneOff;
    }
    case Schedule::Kind::once:
        break;
    }
    return oneOff;
}

bool DateQuestion::asksEvery() const {
    return kind == Kind::lastTime || (kind == Kind::when && comesBack);
}

bool DateQuestion::operator==(const DateQuestion& other) const {
    if (kind != other.kind) {
        return false;
    }
    if (kind == Kind::when) {
        return comesBack == other.comesBack;
    }
    // Kinds other than when and season carry no payload, so equal kinds are enough.
    return kind != Kind::season || (start == other.start && end == other.end);
}

JSONValue toJSON(const DateQuestion& question) {
    // The order must follow Kind, whose value is the index.
    constexpr std::array<std::string_view, 5> kindTexts = {"when", "season", "lastTime", "validity",
                                                           "none"};
    JSONValue json = JSONValue::object();
    setMember(json, "kind", std::string(kindTexts[static_cast<std::size_t>(question.kind)]));
    if (question.kind == DateQuestion::Kind::when) {
        setMember(json, "comesBack", question.comesBack);
    }
    if (question.kind == DateQuestion::Kind::season) {
        setMember(json, "start", question.start);
        setMember(json, "end", question.end);
    }
    return json;
}

} // namespace norvalle
