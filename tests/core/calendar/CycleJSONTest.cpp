/*
 * Pins the JSON form of a Cycle. The first test hands a full value and a bare one to
 * expectJSONForm with the exact text expected for each, so key names, date texts and the treatment
 * of absent values are all fixed. The second starts from a text that decodes and breaks it one way
 * at a time, reading the kind of failure through decodingError.
 */
#include "core/calendar/CycleJSON.hpp"

#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(CycleJSON, GoldenForms) {
    Cycle full = Cycle::make("t1", Status::toBook);
    full.dueDate = day("2025-03-01");
    full.bookFrom = day("2025-02-01");
    full.momentEnd = day("2025-02-20");
    full.leadTimeDays = 28;
    full.seasonStart = day("2025-01-01");
    full.appointmentDate = day("2025-02-25");
    full.appointmentTime = "08:15";
    full.appointmentPlace = "Clinic";
    full.snoozedUntil = day("2025-02-10");
    full.actionDate = day("2025-02-10");
    full.urgency = Urgency::month;
    full.bookNow = true;
    full.snoozed = true;
    full.bookmarked = true;
    full.presumedDone = true;
    full.presumedDoneOn = day("2025-01-20");
    full.lastDoneOn = day("2025-01-20");
    expectJSONForm(full, R"({"trackerId":"t1","status":"to_book","dueDate":"2025-03-01",
        "bookFrom":"2025-02-01","momentEnd":"2025-02-20","leadTimeDays":28,
        "seasonStart":"2025-01-01","appointmentDate":"2025-02-25","appointmentTime":"08:15",
        "appointmentPlace":"Clinic","snoozedUntil":"2025-02-10","actionDate":"2025-02-10",
        "urgency":"month","bookNow":true,"snoozed":true,"bookmarked":true,"presumedDone":true,
        "presumedDoneOn":"2025-01-20","lastDoneOn":"2025-01-20"})");

    // An absent optional leaves its key out instead of writing null, while the four flags are
    // written even when false.
    expectJSONForm(Cycle::make("t2", Status::needsInput),
                   R"({"trackerId":"t2","status":"needs_input","bookNow":false,"snoozed":false,
                       "bookmarked":false,"presumedDone":false})");
}

TEST(CycleJSON, RequiredKeys) {
    const std::string complete = R"({"trackerId":"t","status":"overdue","bookNow":false,
        "snoozed":false,"bookmarked":false,"presumedDone":false})";
    // The bare text must decode first; otherwise a failure in the loop could have another cause
    // than the erased key.
    EXPECT_EQ(JSONValue::parse(complete).decoded<Cycle>(), Cycle::make("t", Status::overdue));
    for (const char* key :
         {"trackerId", "status", "bookNow", "snoozed", "bookmarked", "presumedDone"}) {
        // Parsed anew in each round, because erase changes the value and a second round would then
        // lack two keys.
        JSONValue json = JSONValue::parse(complete);
        json.erase(key);
        EXPECT_EQ(decodingError<Cycle>(json.jsonText()).kind, JSONDecodingError::Kind::keyNotFound)
            << key;
    }
    // All required keys are present here, but the text form of the status is "to_book", so the
    // enumerator's spelling counts as corrupt data and not as a missing key.
    EXPECT_EQ(decodingError<Cycle>(R"({"trackerId":"t","status":"toBook","bookNow":false,
        "snoozed":false,"bookmarked":false,"presumedDone":false})")
                  .kind,
              JSONDecodingError::Kind::dataCorrupted);
}

} // namespace
} // namespace norvalle
