/*
 * Fills example contacts, trackers, agenda entries and anchor dates from a JSON resource. load()
 * parses the text and passes the result to a Reader, whose section methods each add to the same
 * DemoData. The resource gives days as offsets from today, so the example moves along with the
 * date it is loaded on. Names and titles are tables by language, read in the language asked for.
 */
#include "app/presentation/DemoData.hpp"

#include "app/clock/WallTime.hpp"
#include "app/presentation/PunctuationSpacing.hpp"
#include "app/presentation/ResourceFile.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/records/DataText.hpp"

namespace norvalle {

namespace {

using Texts = std::map<std::string, std::string>;

class Reader {
public:
    Reader(CalendarDate today, std::string_view language) : today_(today), language_(language) {}

    std::string text(const JSONValue& object, std::string_view key) const {
        const Texts table = requiredMember<Texts>(object, key);
        // A table that yields no text for the language gives an empty string and does not fail the
        // load.
        return DataText::localizedText(table, language_, {}, punctuationSpacing()).value_or("");
    }

    // Offsets count days from today: -3 is three days ago and 0 is today. An absent member gives
    // no date, which is kept apart from 0.
    std::optional<CalendarDate> day(const JSONValue& object, std::string_view key) const {
        const auto offset = optionalMember<std::int64_t>(object, key);
        if (!offset)
            return std::nullopt;
        return today_.addingDays(*offset);
    }

    CalendarDate requiredDay(const JSONValue& object, std::string_view key) const {
        return today_.addingDays(requiredMember<std::int64_t>(object, key));
    }

    void contacts(const JSONValue& file, DemoData& data) const {
        const auto list = optionalMember<std::vector<JSONValue>>(file, "contacts");
        for (const JSONValue& object : list.value_or(std::vector<JSONValue>{})) {
            Contact contact;
            contact.id = requiredMember<std::string>(object, "id");
            contact.firstName = text(object, "firstName");
            contact.lastName = optionalMember<std::string>(object, "lastName");
            contact.location = optionalMember<std::string>(object, "location");
            // value_or returns the vector by value, so the loop keeps it alive; a reference into
            // the temporary optional would dangle.
            for (const std::string& group :
                 optionalMember<std::vector<std::string>>(object, "groups")
                     .value_or(std::vector<std::string>{}))
                data.members.push_back({group, contact.id});
            // Moved from last, because the loop above still reads contact.id. Membership lives in
            // data.members, one entry for each group, so a contact in two groups adds two.
            data.contacts.push_back(std::move(contact));
        }
    }

    std::vector<Occurrence> occurrences(const JSONValue& thing, const std::string& id) const {
        std::vector<Occurrence> list;
        const auto objects = optionalMember<std::vector<JSONValue>>(thing, "occurrences");
        for (const JSONValue& object : objects.value_or(std::vector<JSONValue>{})) {
            Occurrence occurrence;
            // The size is read before the push, so numbering starts at 0: the tracker "x" gets
            // "x-0", then "x-1". Reordering the list in the resource therefore changes which
            // occurrence has which id.
            occurrence.id = id + "-" + std::to_string(list.size());
            occurrence.dueDate = day(object, "dueDate");
            occurrence.bookedOn = day(object, "bookedOn");
            occurrence.appointmentDate = day(object, "appointmentDate");
            occurrence.snoozedUntil = day(object, "snoozedUntil");
            occurrence.completedOn = day(object, "completedOn");
            occurrence.appointmentTime = optionalMember<std::string>(object, "appointmentTime");
            occurrence.appointmentPlace = optionalMember<std::string>(object, "appointmentPlace");
            occurrence.outcome = optionalMember<Outcome>(object, "outcome");
            list.push_back(std::move(occurrence));
        }
        return list;
    }

    void trackers(const JSONValue& file, DemoData& data) const {
        for (const JSONValue& object : requiredMember<std::vector<JSONValue>>(file, "trackers")) {
            Tracker tracker;
            tracker.id = requiredMember<std::string>(object, "id");
            const bool custom = optionalMember<bool>(object, "custom").value_or(false);
            // A tracker counts as a catalogue entry under its own id unless it is marked custom; a
            // custom one leaves entryId as constructed.
            if (!custom)
                tracker.entryId = tracker.id;
            tracker.title = text(object, "title");
            tracker.category = requiredMember<std::string>(object, "category");
            tracker.contactId = optionalMember<std::string>(object, "contactId");
            tracker.startDate = requiredDay(object, "startDate");
            tracker.rule = requiredMember<Rule>(object, "rule");
            tracker.leadTimeDays = optionalMember<std::int64_t>(object, "leadTimeDays");
            // This has to come before the tracker is moved from, since it reads its id. With a
            // repeated id the later occurrences replace the earlier ones, while both trackers stay
            // in the list.
            data.occurrences[tracker.id] = occurrences(object, tracker.id);
            data.trackers.push_back(std::move(tracker));
        }
    }

    void week(const JSONValue& file, DemoData& data) const {
        for (const JSONValue& object : requiredMember<std::vector<JSONValue>>(file, "agenda")) {
            const std::string title = text(object, "title");
            const auto weekday = requiredMember<std::int64_t>(object, "weekday");
            const auto start = WallTime::read(requiredMember<std::string>(object, "start"));
            const auto end = WallTime::read(requiredMember<std::string>(object, "end"));
            // An entry whose start or end does not read as a time is left out alone; the entries
            // after it still load.
            if (!start || !end)
                continue;
            data.weeklyAgenda.push_back({title, weekday, *start, *end});
        }
    }

    void anchors(const JSONValue& file, DemoData& data) const {
        const auto offsets = optionalMember<std::map<std::string, std::int64_t>>(file, "anchors");
        // The keys are passed on as they stand; an offset of 2 gives the day after tomorrow.
        for (const auto& [key, offset] : offsets.value_or(std::map<std::string, std::int64_t>{}))
            data.anchors.emplace(key, today_.addingDays(offset));
    }

private:
    CalendarDate today_;
    // A view of the caller's text, which must outlive the Reader; load() keeps its Reader as a
    // local, so this holds.
    std::string_view language_;
};

} // namespace

DemoData DemoData::load(const std::filesystem::path& file, CalendarDate today,
                        std::string_view language) {
    try {
        const std::optional<std::string> bytes = ResourceFile::read(file, "demo.json");
        // No bytes gives the same empty result as a failure, without an exception.
        if (!bytes)
            return {};
        const JSONValue top = JSONValue::parse(*bytes);
        const Reader reader(today, language);
        // Filled locally and returned only once all four sections are read, so an exception in the
        // last one leaves no half-filled data behind.
        DemoData data;
        reader.contacts(top, data);
        reader.trackers(top, data);
        reader.week(top, data);
        reader.anchors(top, data);
        return data;
    } catch (const std::exception&) {
        // The demonstration is optional: a broken resource shows an empty week.
        return {};
    }
}

} // namespace norvalle
