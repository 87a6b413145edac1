#include "core/agenda/Lists.hpp"
#include "core/calendar/DateJSON.hpp"

namespace norvalle {

namespace {

using Ids = std::vector<std::string>;

} // namespace

std::vector<std::string> Lists::Coming::all() const {
    // Starts from a copy of soon, so the stored lists stay as they are. With soon {a}, quarter
    // empty and later {b, c} the result is {a, b, c}.
    Ids ids = soon;
    ids.insert(ids.end(), quarter.begin(), quarter.end());
    ids.insert(ids.end(), later.begin(), later.end());
    return ids;
}

JSONValue toJSON(const Lists::Coming& coming) {
    JSONValue json = JSONValue::object();
    setMember(json, "soon", coming.soon);
    setMember(json, "quarter", coming.quarter);
    setMember(json, "later", coming.later);
    return json;
}

// The unnamed type_identity parameter carries no data; it picks the overload, as functions cannot
// be overloaded by return type alone. The values fill Coming by position, so their order must
// follow its declaration.
Lists::Coming fromJSON(const JSONValue& json, std::type_identity<Lists::Coming>) {
    return {requiredMember<Ids>(json, "soon"), requiredMember<Ids>(json, "quarter"),
            requiredMember<Ids>(json, "later")};
}

JSONValue toJSON(const Lists::Todo& todo) {
    JSONValue json = JSONValue::object();
    setMember(json, "now", todo.now);
    setMember(json, "month", todo.month);
    setMember(json, "quarter", todo.quarter);
    setMember(json, "later", todo.later);
    return json;
}

// The four members share one type, so a swapped pair would still compile and put ids under the
// wrong urgency.
Lists::Todo fromJSON(const JSONValue& json, std::type_identity<Lists::Todo>) {
    return {requiredMember<Ids>(json, "now"), requiredMember<Ids>(json, "month"),
            requiredMember<Ids>(json, "quarter"), requiredMember<Ids>(json, "later")};
}

JSONValue toJSON(const Lists::Headline& headline) {
    JSONValue json = JSONValue::object();
    setMember(json, "toPlace", headline.toPlace);
    setMember(json, "late", headline.late);
    // These two are optionals and go through the optional helper, unlike the counters above, which
    // always have a value.
    setOptionalMember(json, "nextId", headline.nextId);
    setOptionalMember(json, "nextDate", headline.nextDate);
    return json;
}

Lists::Headline fromJSON(const JSONValue& json, std::type_identity<Lists::Headline>) {
    return {requiredMember<std::int64_t>(json, "toPlace"),
            requiredMember<std::int64_t>(json, "late"), optionalMember<std::string>(json, "nextId"),
            optionalMember<CalendarDate>(json, "nextDate")};
}

JSONValue toJSON(const Lists& lists) {
    JSONValue json = JSONValue::object();
    setMember(json, "toPlace", lists.toPlace);
    setMember(json, "upcoming", lists.upcoming);
    setMember(json, "bands", lists.bands);
    setMember(json, "coming", lists.coming);
    setMember(json, "done", lists.done);
    setMember(json, "moment", lists.moment);
    setMember(json, "planned", lists.planned);
    setMember(json, "estimated", lists.estimated);
    setMember(json, "todo", lists.todo);
    setMember(json, "year", lists.year);
    setMember(json, "actionable", lists.actionable);
    setMember(json, "headline", lists.headline);
    return json;
}

Lists fromJSON(const JSONValue& json, std::type_identity<Lists>) {
    // Filled by name, so the order here is free, but a field added to Lists and left out here
    // would keep its default without a compile error.
    Lists lists;
    lists.toPlace = requiredMember<Ids>(json, "toPlace");
    lists.upcoming = requiredMember<Ids>(json, "upcoming");
    lists.bands = requiredMember<Ids>(json, "bands");
    lists.coming = requiredMember<Lists::Coming>(json, "coming");
    lists.done = requiredMember<DoneTimes>(json, "done");
    lists.moment = requiredMember<Ids>(json, "moment");
    lists.planned = requiredMember<Ids>(json, "planned");
    lists.estimated = requiredMember<Ids>(json, "estimated");
    lists.todo = requiredMember<Lists::Todo>(json, "todo");
    lists.year = requiredMember<Ids>(json, "year");
    lists.actionable = requiredMember<std::int64_t>(json, "actionable");
    lists.headline = requiredMember<Lists::Headline>(json, "headline");
    return lists;
}

} // namespace norvalle
