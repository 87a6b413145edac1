/*
 * Pins down the planner's settings and the JSON form of its models. The first tests compare the
 * default settings and limits and run validated over good and bad values, expecting either the
 * same settings back or one exact CoreError. The JSON tests then decode partial objects to see
 * which keys have defaults, compare full values with their written form, and check which error and
 * key a bad document reports. Two small helpers start from the defaults and change one part, so a
 * failure points at that part.
 */
#include "core/base/CoreError.hpp"
#include "core/planners/NotificationInput.hpp"
#include "core/planners/NotificationRequest.hpp"
#include "tests/core/calendar/JSONExpectations.hpp"

#include <gtest/gtest.h>

namespace norvalle::NotificationPlanner {
namespace {

TEST(NotificationSettings, Defaults) {
    const Settings& settings = Settings::defaults();
    EXPECT_EQ(settings.reminderTime, "09:30");
    EXPECT_EQ(settings.digest, (Digest{Digest::Frequency::weekly, 1, std::nullopt}));
    EXPECT_EQ(settings.appointmentReminders, (AppointmentReminders{"18:00", false}));
    // The same address is expected, so defaults must hand out one shared object, not a fresh copy
    // per call.
    EXPECT_EQ(&Settings::defaults(), &settings);
    // The order is maxPerDay, maxPending, reservedAppointments, horizonDays.
    EXPECT_EQ(Limits::defaults(), (Limits{2, 60, 20, 60}));
    EXPECT_EQ(settings.validated(), settings);
}

// Nothing is checked here, so values out of range can be passed on purpose; the checking is left
// to validated.
Settings withTimes(std::string reminderTime, std::optional<std::string> dayBefore) {
    Settings settings = Settings::defaults();
    settings.reminderTime = std::move(reminderTime);
    settings.appointmentReminders.dayBefore = std::move(dayBefore);
    return settings;
}

Settings withDigest(Digest digest) {
    Settings settings = Settings::defaults();
    settings.digest = digest;
    return settings;
}

TEST(NotificationSettings, Validation) {
    using F = Digest::Frequency;
    struct Case {
        Settings settings;
        std::string fault; // empty: valid
    };
    // reminderTime may run from 08:00 to 20:00 and dayBefore from 08:00 to 20:59, both ends
    // included and with two-digit hours. A weekly digest needs a weekday from 1 to 7, and a
    // monthly one a monthday no later than 28. The field of the other frequency is ignored, so 99
    // passes with weekly and 42 with off.
    const std::vector<Case> cases = {
        {withTimes("08:00", "08:00"), ""},
        {withTimes("20:00", "20:59"), ""},
        {withTimes("09:30", std::nullopt), ""},
        {withTimes("20:01", "18:00"), "reminderTime 20:01"},
        {withTimes("07:59", "18:00"), "reminderTime 07:59"},
        {withTimes("9:30", "18:00"), "reminderTime 9:30"},
        {withTimes("", "18:00"), "reminderTime "},
        {withTimes("09:30", "21:00"), "dayBefore 21:00"},
        {withTimes("09:30", "07:59"), "dayBefore 07:59"},
        {withTimes("09:30", "8:00"), "dayBefore 8:00"},
        {withDigest({F::weekly, std::nullopt, 3}), "digest weekday"},
        {withDigest({F::weekly, 0, std::nullopt}), "digest weekday"},
        {withDigest({F::weekly, 8, std::nullopt}), "digest weekday"},
        {withDigest({F::weekly, 7, 99}), ""},
        {withDigest({F::monthly, 3, 29}), "digest monthday"},
        {withDigest({F::monthly, std::nullopt, std::nullopt}), "digest monthday"},
        {withDigest({F::monthly, std::nullopt, 28}), ""},
        {withDigest({F::off, 42, std::nullopt}), ""},
    };
    for (const Case& c : cases) {
        if (c.fault.empty()) {
            EXPECT_EQ(c.settings.validated(), c.settings) << toJSON(c.settings);
        } else {
            // The second argument is an error that no case expects, so it cannot be mistaken for
            // the wanted one.
            const CoreError error =
                caught<CoreError>([&] { c.settings.validated(); }, CoreError::invalidDate("none"));
            EXPECT_EQ(error, CoreError::invalidSetting(c.fault)) << toJSON(c.settings);
        }
    }

    // Both settings are wrong and the time is the one reported, so it has to be checked before the
    // digest.
    Settings bothWrong = withDigest({F::weekly, std::nullopt, std::nullopt});
    bothWrong.reminderTime = "21:00";
    EXPECT_EQ(caught<CoreError>([&] { bothWrong.validated(); }, CoreError::invalidDate("none")),
              CoreError::invalidSetting("reminderTime 21:00"));
}

TEST(NotificationModelJSON, MissingKeysTakeDefaults) {
    const Input input = JSONValue::parse(R"({"now":"2026-03-10T09:00"})").decoded<Input>();
    EXPECT_EQ(input.now, (LocalDateTime{CalendarDate::fromComponents(2026, 3, 10), 540}));
    EXPECT_TRUE(input.things.empty());
    EXPECT_TRUE(input.profiles.empty());
    EXPECT_EQ(input.settings, Settings::defaults());
    EXPECT_EQ(input.limits, (Limits{2, 60, 20, 60}));

    const Thing thing =
        JSONValue::parse(R"({"id":"t","title":"Dentist","status":"to_book"})").decoded<Thing>();
    EXPECT_EQ(thing.profileId, "me");
    EXPECT_EQ(thing.mode, Mode::appointment);
    EXPECT_FALSE(thing.seasonal);
    EXPECT_FALSE(thing.told);

    // One given limit leaves the other three at their defaults; maxPending is the second value.
    EXPECT_EQ(JSONValue::parse(R"({"maxPending":5})").decoded<Limits>(), (Limits{2, 5, 20, 60}));
    const Settings settings = JSONValue::parse(R"({"reminderTime":"10:00"})").decoded<Settings>();
    EXPECT_EQ(settings, withTimes("10:00", "18:00"));
}

TEST(NotificationModelJSON, GoldenForms) {
    // Fields are filled by position, so a reordered Thing field shifts the values here.
    // CalendarDate counts days with 1970-01-01 as 0: 10 is 01-11, 30 is 01-31 and 31 is 02-01.
    Thing thing{"t1",
                "Dentist",
                "c1",
                Mode::task,
                Status::booked,
                CalendarDate{10},
                CalendarDate{20},
                true,
                CalendarDate{11},
                CalendarDate{30},
                "14:30",
                CalendarDate{31},
                true,
                CalendarDate{5}};
    expectJSONForm(thing, R"({"id":"t1","title":"Dentist","profileId":"c1","mode":"task",
        "status":"booked","bookFrom":"1970-01-11","momentEnd":"1970-01-21","seasonal":true,
        "snoozedUntil":"1970-01-12","appointmentDate":"1970-01-31","appointmentTime":"14:30",
        "presumedDoneOn":"1970-02-01","told":true,"needsInputSince":"1970-01-06"})");

    Input input;
    input.now = LocalDateTime{CalendarDate{0}, 61};
    input.profiles = {Profile{"c1", NotifyMode::digest}};
    input.settings = withDigest({Digest::Frequency::monthly, std::nullopt, 28});
    // An unset optional leaves its key out instead of writing null: no weekday in the digest above
    // and no dayBefore here.
    input.settings.appointmentReminders = {std::nullopt, true};
    expectJSONForm(input, R"({"now":"1970-01-01T01:01","things":[],
        "profiles":[{"id":"c1","notifyMode":"digest"}],
        "settings":{"reminderTime":"09:30","digest":{"frequency":"monthly","monthday":28},
                    "appointmentReminders":{"weekBefore":true}},
        "limits":{"maxPerDay":2,"maxPending":60,"reservedAppointments":20,"horizonDays":60}})");

    // The first request has no profile, so profileId is missing from its JSON, while the second
    // writes it. Kinds are written in snake case, but the message keys keep their own spelling.
    expectJSONForm(Plan{{Request{"g:1970-01-02",
                                 LocalDateTime{CalendarDate{1}, 570},
                                 Kind::needsInput,
                                 std::nullopt,
                                 {"a", "b"},
                                 Message{"notif.global", {{"count", "2"}}}},
                         Request{"p:t:1970-01-01",
                                 LocalDateTime{CalendarDate{1}, 570},
                                 Kind::presumedDone,
                                 "me",
                                 {"t"},
                                 Message{"notif.presumedDone", {{"title", "T"}}}}},
                        true},
                   R"({"requests":[
        {"key":"g:1970-01-02","fireAt":"1970-01-02T09:30","kind":"needs_input",
         "trackerIds":["a","b"],"message":{"key":"notif.global","params":{"count":"2"}}},
        {"key":"p:t:1970-01-01","fireAt":"1970-01-02T09:30","kind":"presumed_done",
         "profileId":"me","trackerIds":["t"],
         "message":{"key":"notif.presumedDone","params":{"title":"T"}}}],"truncated":true})");
}

TEST(NotificationModelJSON, DecodingFailures) {
    expectKeyedErrors<Thing>({
        {R"({"title":"x","status":"to_do"})", JSONDecodingError::Kind::keyNotFound, "id"},
        {R"({"id":"t","title":"x"})", JSONDecodingError::Kind::keyNotFound, "status"},
        {R"({"id":"t","title":"x","status":"toDo"})", JSONDecodingError::Kind::dataCorrupted,
         "status"},
    });
    // A nested failure names the innermost key: count, not params or message. Message parameters
    // hold text, so the number 2 is a type mismatch.
    expectKeyedErrors<Request>({
        {R"({"key":"k","fireAt":"2026-01-01T09:00","kind":"needsInput","trackerIds":[],
             "message":{"key":"m","params":{}}})",
         JSONDecodingError::Kind::dataCorrupted, "kind"},
        {R"({"key":"k","fireAt":"2026-01-01T09:00","kind":"digest","trackerIds":[],
             "message":{"key":"m","params":{"count":2}}})",
         JSONDecodingError::Kind::typeMismatch, "count"},
        {R"({"key":"k","fireAt":"2026-01-01T09:00","kind":"digest","trackerIds":[],
             "message":{"key":"m"}})",
         JSONDecodingError::Kind::keyNotFound, "params"},
    });
    expectKeyedErrors<Digest>({{"{}", JSONDecodingError::Kind::keyNotFound, "frequency"}});
    // An absent appointmentReminders object takes the defaults, but one that is present must state
    // weekBefore.
    expectKeyedErrors<AppointmentReminders>(
        {{R"({"dayBefore":"18:00"})", JSONDecodingError::Kind::keyNotFound, "weekBefore"}});
    // February 30 has the right form but is no real date, so it raises a CoreError rather than a
    // decoding error.
    EXPECT_EQ(coreError<Input>(R"({"now":"2026-02-30T09:00"})").kind, CoreError::Case::invalidDate);
}

} // namespace
} // namespace norvalle::NotificationPlanner
