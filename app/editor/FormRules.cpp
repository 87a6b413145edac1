// The form rules: decoded whole, then checked value by value, each fault named by its key.
#include "app/editor/FormRules.hpp"

#include "app/content/ContentFile.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONCodec.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace norvalle {
namespace {

// Gives messages such as form: "dates.lastOn" lies after today. It never returns, so callers need
// no value after it.
[[noreturn]] void fail(const std::string& key, const std::string& why) {
    throw std::runtime_error("form: \"" + key + "\" " + why);
}

template <class T> T member(const JSONValue& json, const std::string& parent, const char* key) {
    // An empty parent means the top level: "rhythm" alone, but "dates.before" for a key within
    // dates.
    const std::string path = parent.empty() ? key : parent + "." + key;
    try {
        if (!json.isObject())
            fail(parent, "is not an object");
        const JSONValue* value = json.find(key);
        if (!value)
            fail(path, "is missing");
        // The empty tag picks the fromJSON overload by the type wanted, since a return type alone
        // cannot.
        return fromJSON(*value, std::type_identity<T>{});
    } catch (const std::runtime_error&) {
        // A fault from fail above already names its key and passes unchanged; other standard
        // exceptions get the path put before their text.
        throw;
    } catch (const std::exception& error) {
        fail(path, std::string("does not read: ") + error.what());
    }
}

template <class T> FormRules::Choices<T> choices(const JSONValue& json, const char* key) {
    // member returns by value; binding it to a const reference keeps that value alive until the
    // function ends.
    const JSONValue& rules = member<JSONValue>(json, "", key);
    FormRules::Choices<T> result{member<std::vector<T>>(rules, key, "choices"),
                                 member<T>(rules, key, "default")};
    // An empty list fails here as well, since it cannot hold the default.
    if (std::find(result.choices.begin(), result.choices.end(), result.preset) ==
        result.choices.end())
        fail(std::string(key) + ".default", "is not one of its choices");
    return result;
}

// Whether the offset moves today forward (1), leaves it (0) or moves it back (-1),
// read from a day where no month clamps.
int direction(const DateDuration& offset) {
    const CalendarDate from = CalendarDate::fromComponents(2001, 1, 1);
    // One month leads to 1 February, 31 days on, and gives 1; an empty duration gives 0.
    const std::int64_t days = from.adding(offset).daysSince(from);
    return days > 0 ? 1 : (days < 0 ? -1 : 0);
}

} // namespace

FormRules FormRules::fromJSON(const JSONValue& json) {
    FormRules rules;
    rules.rhythm = choices<DateDuration>(json, "rhythm");
    rules.waitDays = choices<std::int64_t>(json, "waitDays");
    rules.within = choices<DateDuration>(json, "within");
    rules.lastAgo = choices<DateDuration>(json, "lastAgo");
    const JSONValue& dates = member<JSONValue>(json, "", "dates");
    rules.dates = {member<DateDuration>(dates, "dates", "before"),
                   member<DateDuration>(dates, "dates", "lastOn"),
                   member<DateDuration>(dates, "dates", "validUntil")};

    for (const DateDuration& every : rules.rhythm.choices) {
        // A rhythm of 0 is refused too: the next day would be the same day again.
        if (direction(every) <= 0)
            fail("rhythm.choices", "holds " + every.description() + ", which comes back never");
    }
    for (std::int64_t days : rules.waitDays.choices) {
        if (days < 0)
            fail("waitDays.choices", "holds a waiting time below 0");
    }
    // An offset of 0, today itself, passes this check and the two after it.
    if (direction(rules.dates.lastOn) > 0)
        fail("dates.lastOn", "lies after today");
    if (direction(rules.dates.before) < 0)
        fail("dates.before", "lies before today");
    if (direction(rules.dates.validUntil) < 0)
        fail("dates.validUntil", "lies before today");
    return rules;
}

FormRules FormRules::load(const std::filesystem::path& resourceFolder) {
    const std::filesystem::path path = resourceFolder / "form.json";
    // Read outside the try, so an error from readRequired passes as it is; only faults in the
    // values get the path put in front.
    const JSONValue json = ContentFile::readRequired(path);
    try {
        return fromJSON(json);
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

} // namespace norvalle
