/*
 * Reads the built-in JSON files and checks that their members decode to the expected types, stay
 * within range and agree with one another, then that the symbols, fonts and pictures exist on
 * disk. Each test loads its own file, and the tests share only a constant table, so they can run
 * in any order. Most checks are EXPECTs, which let one run report several bad entries, with
 * SCOPED_TRACE naming the entry; ASSERT stands where the next lines would use a missing value.
 * Calls whose result is dropped are there for the decoding itself.
 */
#include "core/calendar/DateDuration.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "core/records/Category.hpp"
#include "core/records/WeekHours.hpp"
#include "tests/resources/ResourceFiles.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace norvalle::testing {
namespace {

// A category's color must equal one of these spellings exactly, so a new palette key has to be
// added here before categories.json can use it.
const std::set<std::string> paletteKeys = {
    "paletteTeal",  "paletteOchre", "paletteBlue",   "paletteViolet", "paletteRose",
    "paletteSlate", "paletteGreen", "paletteIndigo", "palettePlum",   "paletteOlive"};

double number(const JSONValue& object, std::string_view key) {
    return requiredMember<double>(object, key);
}

TEST(BuiltInResources, CategoriesHoldTheLabelledOnesWithPaletteColours) {
    const JSONValue file = readResource("categories.json");
    const auto categories = requiredMember<std::vector<OriginalCategory>>(file, "categories");
    std::set<std::string> ids;
    for (const OriginalCategory& category : categories) {
        SCOPED_TRACE(category.id);
        // insert reports false for an id already in the set, so a repeat is caught while the set
        // fills for the presence check below.
        EXPECT_TRUE(ids.insert(category.id).second) << "listed twice";
        EXPECT_TRUE(paletteKeys.contains(category.color)) << category.color;
    }
    // These six are a minimum: further categories pass, but removing or renaming one of these
    // fails.
    for (const char* id : {"health", "home", "car", "papers", "family", "other"}) {
        EXPECT_TRUE(ids.contains(id)) << id;
    }
}

TEST(BuiltInResources, BlocksHoldEveryNumberWithinItsRange) {
    const JSONValue file = readResource("blocks.json");
    const JSONValue planned = requiredMember<JSONValue>(file, "planned");
    const JSONValue sides = requiredMember<JSONValue>(planned, "sides");
    const JSONValue bump = requiredMember<JSONValue>(planned, "bump");
    // Holds the largest of the four side values. With top 0, right 3, bottom 0 and left 1 it ends
    // at 3, and spacing must then be above 0; with four zeros spacing is not read at all.
    double deepest = 0;
    for (const char* side : {"top", "right", "bottom", "left"}) {
        EXPECT_GE(number(sides, side), 0) << side;
        deepest = std::max(deepest, number(sides, side));
    }
    EXPECT_GE(number(bump, "share"), 0);
    EXPECT_GT(number(bump, "min"), 0);
    // Equal bounds pass, which fixes the bump at a single size.
    EXPECT_LE(number(bump, "min"), number(bump, "max"));
    if (deepest > 0) {
        EXPECT_GT(number(planned, "spacing"), 0) << "a bumped side needs a positive spacing";
    }
    EXPECT_GE(number(planned, "cornerRadius"), 0);
    EXPECT_GT(number(planned, "line"), 0);
    const JSONValue done = requiredMember<JSONValue>(file, "done");
    // Each opacity must lie above 0 and at most at 1, so 1 passes and 0 fails. The pairs hold
    // pointers to the two local objects, which saves copying them, and the key names the member in
    // a failure.
    for (auto [object, key] : {std::pair{&planned, "lineOpacity"},
                               {&planned, "fillOpacity"},
                               {&done, "fillOpacity"},
                               {&done, "stripeOpacity"}}) {
        EXPECT_GT(number(*object, key), 0) << key;
        EXPECT_LE(number(*object, key), 1) << key;
    }
}

TEST(BuiltInResources, SlotsHoldValidHoursAPositiveStepAndSizes) {
    const JSONValue file = readResource("slots.json");
    EXPECT_TRUE(requiredMember<WeekHours>(file, "weekHours").isValid());
    // A duration of 0 is accepted, while a step of 0 is not.
    EXPECT_GE(requiredMember<std::int64_t>(file, "durationMinutes"), 0);
    EXPECT_GT(requiredMember<std::int64_t>(file, "stepMinutes"), 0);
    EXPECT_TRUE(parseTimeOfDay(requiredMember<std::string>(file, "defaultStart")).has_value());
    const JSONValue lane = requiredMember<JSONValue>(file, "floatingLane");
    EXPECT_GT(number(lane, "heightShare"), 0);
    EXPECT_LE(number(lane, "heightShare"), 1);
    EXPECT_GT(number(lane, "rowHeight"), 0);
    const JSONValue pile = requiredMember<JSONValue>(file, "pile");
    EXPECT_GT(number(pile, "width"), 0);
    EXPECT_GT(number(pile, "heightShare"), 0);
    // Unlike the lane's share above, which may be exactly 1, the pile's share must stay below it.
    EXPECT_LT(number(pile, "heightShare"), 1);
}

// Checks one rule of form.json, an object with a list of choices and a default. T must decode from
// JSON and compare with ==. The trace carries the key because several rules go through these same
// lines.
template <class T> void expectDefaultAmongChoices(const JSONValue& file, std::string_view key) {
    SCOPED_TRACE(std::string(key));
    const JSONValue rules = requiredMember<JSONValue>(file, key);
    const auto choices = requiredMember<std::vector<T>>(rules, "choices");
    const auto preset = requiredMember<T>(rules, "default");
    EXPECT_FALSE(choices.empty());
    // An empty list fails here too, since find then returns end. With choices 7 and 14, a default
    // of 7 passes and 10 fails.
    EXPECT_NE(std::find(choices.begin(), choices.end(), preset), choices.end())
        << "the default is not one of the choices";
}

TEST(BuiltInResources, FormRulesOfferTheirDefaultsAndReadableSpans) {
    const JSONValue file = readResource("form.json");
    expectDefaultAmongChoices<DateDuration>(file, "rhythm");
    expectDefaultAmongChoices<std::int64_t>(file, "waitDays");
    expectDefaultAmongChoices<DateDuration>(file, "within");
    expectDefaultAmongChoices<DateDuration>(file, "lastAgo");
    for (std::int64_t days : requiredMember<std::vector<std::int64_t>>(
             requiredMember<JSONValue>(file, "waitDays"), "choices")) {
        // Waiting 0 days is a valid choice, whereas a rhythm below must span more than 0 days.
        EXPECT_GE(days, 0);
    }
    for (const DateDuration& span : requiredMember<std::vector<DateDuration>>(
             requiredMember<JSONValue>(file, "rhythm"), "choices")) {
        EXPECT_FALSE(span.isNegative);
        EXPECT_GT(span.approximateDays(), 0) << span.description();
    }
    const JSONValue dates = requiredMember<JSONValue>(file, "dates");
    // Decoding is tried for each key first, so a malformed span is reported under its own name
    // before the sign checks read it again.
    for (const char* key : {"before", "lastOn", "validUntil"}) {
        EXPECT_NO_THROW(requiredMember<DateDuration>(dates, key)) << key;
    }
    // The last time is preset in the past, the due and valid-until days from today on.
    EXPECT_LE(requiredMember<DateDuration>(dates, "lastOn").approximateDays(), 0);
    // Zero passes here as it does for lastOn, so any of the three may be preset to today itself.
    EXPECT_GE(requiredMember<DateDuration>(dates, "before").approximateDays(), 0);
    EXPECT_GE(requiredMember<DateDuration>(dates, "validUntil").approximateDays(), 0);
}

// Checks one reading of assist.json: instructions that are not empty, optional examples and a list
// of fields. Every field name must be in fieldNames, but a name that is absent from the reading is
// not noticed here; the caller checks for those it needs.
void expectReading(const JSONValue& reading, const std::set<std::string>& fieldNames) {
    EXPECT_FALSE(requiredMember<std::vector<std::string>>(reading, "instructions").empty());
    // Examples may be left out; when present they form an object keyed by language, each value a
    // list of strings.
    if (const JSONValue* examples = reading.find("examples")) {
        for (const auto& [language, lines] : examples->asObject()) {
            EXPECT_NO_THROW(lines.decoded<std::vector<std::string>>()) << language;
        }
    }
    const JSONValue* fields = reading.find("fields");
    // The list is dereferenced below, so a missing one has to stop here. ASSERT leaves only this
    // function: the calling test goes on to its next reading.
    ASSERT_TRUE(fields && fields->isArray());
    for (const JSONValue& field : fields->asArray()) {
        const auto name = requiredMember<std::string>(field, "name");
        SCOPED_TRACE(name);
        EXPECT_TRUE(fieldNames.contains(name)) << "not a field of a proposal";
        requiredMember<std::string>(field, "type");
        requiredMember<std::string>(field, "description");
        optionalMember<std::int64_t>(field, "minimum");
        optionalMember<std::int64_t>(field, "maximum");
        if (const JSONValue* choices = field.find("choices")) {
            // Choices are either one token or a literal list of strings. The whole string must
            // equal a token: "{kinds}" passes, "{kinds}, other" does not.
            if (choices->isString()) {
                static const std::set<std::string> tokens = {"{kinds}", "{people}", "{months}",
                                                             "{suggestions}"};
                EXPECT_TRUE(tokens.contains(choices->asString())) << choices->asString();
            } else {
                EXPECT_NO_THROW(choices->decoded<std::vector<std::string>>());
            }
        }
    }
}

TEST(BuiltInResources, AssistantConfigurationUsesProposalFieldsAndKnownTokens) {
    // The names a reading may ask for. A field added to either reading in assist.json must be
    // listed here as well, or expectReading rejects it.
    const std::set<std::string> proposal = {
        "title",    "kind",      "who",          "person",
        "onlyOnce", "every",     "unit",         "needsAppointment",
        "lastTime", "lastMonth", "lastAgoCount", "lastAgoUnit",
        "closest",  "same"};
    const JSONValue file = readResource("assist.json");
    for (const char* key : {"read", "match"}) {
        SCOPED_TRACE(key);
        const JSONValue* reading = file.find(key);
        ASSERT_NE(reading, nullptr);
        expectReading(*reading, proposal);
    }
    // expectReading accepts any subset of the proposal names, so the two that the match reading
    // must have are looked for separately.
    std::set<std::string> matched;
    const JSONValue matchFields =
        requiredMember<JSONValue>(requiredMember<JSONValue>(file, "match"), "fields");
    for (const JSONValue& field : matchFields.asArray()) {
        matched.insert(requiredMember<std::string>(field, "name"));
    }
    EXPECT_TRUE(matched.contains("closest"));
    EXPECT_TRUE(matched.contains("same"));
}

TEST(BuiltInResources, SyncTimingHoldsPositiveDelaysAndFractions) {
    const JSONValue file = readResource("sync.json");
    const JSONValue afterChange = requiredMember<JSONValue>(file, "afterChange");
    EXPECT_GT(requiredMember<std::int64_t>(afterChange, "quietSeconds"), 0);
    // The longest wait may equal the quiet time but not be shorter.
    EXPECT_GE(requiredMember<std::int64_t>(afterChange, "maxSeconds"),
              requiredMember<std::int64_t>(afterChange, "quietSeconds"));
    for (const char* key : {"foregroundAfterSeconds", "backgroundEverySeconds", "quitWaitSeconds",
                            "stalledAfterSeconds"}) {
        EXPECT_GT(requiredMember<std::int64_t>(file, key), 0) << key;
    }
    const auto retries = requiredMember<std::vector<std::int64_t>>(file, "retrySeconds");
    // front() below is undefined on an empty vector, so the test stops here.
    ASSERT_FALSE(retries.empty());
    // Sorted order makes the first delay the smallest, so checking that one above 0 covers them
    // all. Equal neighbours pass: 5, 5, 30 is accepted and 30, 10 is not.
    EXPECT_TRUE(std::is_sorted(retries.begin(), retries.end()));
    EXPECT_GT(retries.front(), 0);
    const JSONValue journal = requiredMember<JSONValue>(file, "journal");
    EXPECT_GT(requiredMember<std::int64_t>(journal, "massDeletionLines"), 0);
    EXPECT_GT(requiredMember<std::int64_t>(journal, "snapshotAfterBytes"), 0);
    // Both shares are fractions above 0 and up to 1 inclusive.
    for (const char* key : {"massDeletionShare", "snapshotAfterShare"}) {
        EXPECT_GT(number(journal, key), 0) << key;
        EXPECT_LE(number(journal, key), 1) << key;
    }
}

TEST(BuiltInResources, DemoDataReadsWithRulesContactsAndAWeek) {
    const JSONValue file = readResource("demo.json");
    const std::set<std::string> categories = builtInCategoryIds();
    // Filled before the trackers are read, because a tracker names its contact by id.
    std::set<std::string> contacts;
    const JSONValue contactList = requiredMember<JSONValue>(file, "contacts");
    for (const JSONValue& contact : contactList.asArray()) {
        const auto id = requiredMember<std::string>(contact, "id");
        expectLanguageTexts(requiredMember<JSONValue>(contact, "firstName"), id);
        optionalMember<std::vector<std::string>>(contact, "groups");
        contacts.insert(id);
    }
    const JSONValue* trackers = file.find("trackers");
    ASSERT_TRUE(trackers && trackers->isArray());
    for (const JSONValue& tracker : trackers->asArray()) {
        const auto id = requiredMember<std::string>(tracker, "id");
        SCOPED_TRACE(id);
        expectLanguageTexts(requiredMember<JSONValue>(tracker, "title"), id);
        EXPECT_TRUE(categories.contains(requiredMember<std::string>(tracker, "category")));
        requiredMember<std::int64_t>(tracker, "startDate");
        // Catching a bad rule here reports it under this tracker's id and lets the loop reach the
        // remaining trackers.
        EXPECT_NO_THROW(requiredMember<Rule>(tracker, "rule"));
        // A tracker may go without a contact, but one it names must be in the demo's own list.
        if (auto contact = optionalMember<std::string>(tracker, "contactId")) {
            EXPECT_TRUE(contacts.contains(*contact)) << *contact;
        }
        if (const JSONValue* occurrences = tracker.find("occurrences")) {
            for (const JSONValue& occurrence : occurrences->asArray()) {
                // Any of these days may be absent; one that is present must decode as a whole
                // number.
                for (const char* day :
                     {"completedOn", "dueDate", "bookedOn", "appointmentDate", "snoozedUntil"}) {
                    optionalMember<std::int64_t>(occurrence, day);
                }
                if (auto outcome = optionalMember<std::string>(occurrence, "outcome")) {
                    EXPECT_TRUE(*outcome == "done" || *outcome == "skipped" || *outcome == "missed")
                        << *outcome;
                }
            }
        }
    }
    const JSONValue* agenda = file.find("agenda");
    ASSERT_TRUE(agenda && agenda->isArray());
    EXPECT_FALSE(agenda->asArray().empty());
    for (const JSONValue& event : agenda->asArray()) {
        expectLanguageTexts(requiredMember<JSONValue>(event, "title"), "demo event");
        const auto weekday = requiredMember<std::int64_t>(event, "weekday");
        EXPECT_TRUE(weekday >= 1 && weekday <= 7) << weekday;
        const auto start = parseTimeOfDay(requiredMember<std::string>(event, "start"));
        const auto end = parseTimeOfDay(requiredMember<std::string>(event, "end"));
        // Both times are dereferenced next, so an unreadable one ends the test.
        ASSERT_TRUE(start && end);
        // An event must end later on the same clock: 09:00 to 10:00 passes, while 23:00 to 01:00
        // or equal times fail.
        EXPECT_LT(*start, *end);
    }
}

TEST(BuiltInResources, SymbolTableFontsAndPicturesNameShippedFiles) {
    const JSONValue table = readResource("symbols/symbols.json");
    const JSONValue symbols = requiredMember<JSONValue>(table, "symbols");
    ASSERT_TRUE(symbols.isObject());
    // Names that must stay in the table; it may hold others, and the loop below checks the file of
    // each entry.
    for (const char* name : {"cross.case.fill", "house.fill", "car.fill", "doc.text.fill",
                             "person.2.fill", "sparkles", "envelope.open", "calendar"}) {
        EXPECT_NE(symbols.find(name), nullptr) << name;
    }
    for (const auto& [name, file] : symbols.asObject()) {
        // The table gives file names relative to the symbols folder. A path that does not exist
        // yields false, not an exception, so the remaining entries are still checked.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(resourceFolder() / "symbols" / file.asString()))
            << name << " -> " << file.asString();
    }
    // The symbol loop does not cover these, so each is listed by its path from the resource
    // folder; renaming one means changing it here too.
    for (const char* file :
         {"symbols/LICENSE", "fonts/BricolageGrotesque.ttf", "fonts/Caveat.ttf",
          "fonts/OFL-BricolageGrotesque.txt", "fonts/OFL-Caveat.txt", "illustrations/AppIcon.svg",
          "illustrations/octave-lecture.svg", "illustrations/octave-bateau.svg",
          "illustrations/octave-jongle.svg"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(resourceFolder() / file)) << file;
    }
}

} // namespace
} // namespace norvalle::testing
