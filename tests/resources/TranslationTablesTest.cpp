/*
 * Checks the French and English interface texts, both in their Linguist sources and in the
 * compiled tables. readTable() turns a source into a map from identifier to text, french() and
 * english() keep one parsed copy each for all the tests, and placeholders() supplies the numbers
 * that are compared. The tests cover matching keys, matching and gapless placeholders, argument
 * counts, French spacing, and finally whether the compiled files give back the same texts as the
 * sources.
 */
#include "tests/resources/ResourceFiles.hpp"

#include <QFile>
#include <QString>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace norvalle::testing {
namespace {

using Table = std::map<std::string, std::string>;

// The id-based messages of one Linguist source: id to translated text.
Table readTable(const std::string& language) {
    const auto path = resourceFolder() / "l10n" / ("norvalle_" + language + ".ts");
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing table " << path;
        return {};
    }
    Table table;
    QXmlStreamReader xml(&file);
    // Kept across iterations because the identifier sits on the message element while the text
    // comes from the translation element that follows inside it.
    std::string id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == u"message") {
            // A missing attribute yields an empty value, so the check below catches both an absent
            // and an empty identifier.
            id = xml.attributes().value("id").toString().toStdString();
            EXPECT_FALSE(id.empty()) << "a message without id in " << path;
        } else if (xml.name() == u"translation") {
            // On a duplicate, emplace keeps the first text and returns false, which records the
            // failure. readElementText() raises a reader error if the translation holds child
            // elements, as plural forms do; that ends the loop and surfaces in the hasError()
            // check.
            EXPECT_TRUE(table.emplace(id, xml.readElementText().toStdString()).second)
                << id << " twice in " << path;
        }
    }
    // atEnd() is also true after a parse error, so without this check a truncated or malformed
    // file would pass for a short table.
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return table;
}

// Parsed on the first call and kept for the rest of the run. Problems in the file are therefore
// reported under whichever test asks first; the returned reference stays valid for the other
// tests.
const Table& french() {
    static const Table table = readTable("fr");
    return table;
}

// Works like french(): one parse on first use, then the same table each time.
const Table& english() {
    static const Table table = readTable("en");
    return table;
}

// The numbers of the positional placeholders (%1 ... %9) of a text.
std::set<int> placeholders(const std::string& text) {
    // A set, so repeats count once and order is lost: "%2, %1 (%2)" gives 1 and 2. A translation
    // may therefore reorder or repeat its arguments and still agree with the other language.
    std::set<int> numbers;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        // The length test comes first so that a percent sign ending the text, as in "100 %", is
        // not read past. One digit is examined, so "%12" counts as 1.
        if (at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9') {
            numbers.insert(text[at + 1] - '0');
        }
    }
    return numbers;
}

TEST(TranslationTables, BothLanguagesHoldTheSameKeysEachWithAText) {
    // Two tables that both failed to load would be equal and pass the comparison below, so an
    // empty one stops the test here.
    ASSERT_FALSE(french().empty());
    std::set<std::string> frenchKeys, englishKeys;
    for (const auto& [key, text] : french()) {
        frenchKeys.insert(key);
        EXPECT_FALSE(text.empty()) << key << " has no French text";
    }
    for (const auto& [key, text] : english()) {
        englishKeys.insert(key);
        EXPECT_FALSE(text.empty()) << key << " has no English text";
    }
    // Comparing whole key sets catches a key missing on either side, and a failure prints both
    // sets.
    EXPECT_EQ(frenchKeys, englishKeys);
}

TEST(TranslationTables, PlaceholdersAgreeBetweenLanguagesAndRunFromOne) {
    for (const auto& [key, text] : french()) {
        SCOPED_TRACE(key);
        const std::set<int> numbers = placeholders(text);
        const auto other = english().find(key);
        // Fatal because the next line dereferences the iterator, which is undefined for end(). One
        // missing key thus hides the later ones in this test; the key comparison above reports
        // them in full.
        ASSERT_NE(other, english().end());
        EXPECT_EQ(numbers, placeholders(other->second));
        if (!numbers.empty()) {
            // Numbers are distinct and start at 1 or higher, so the largest equals the count only
            // when there is no gap. With 1, 2 and 3 both are 3; with 1 and 3 the largest is 3 but
            // the count is 2, which fails.
            EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size()))
                << "placeholders must be %1 to %n without gaps";
        }
    }
}

// The expected counts are kept by hand. When a text gains or loses a placeholder, or a key listed
// here is renamed, these lists must change with it, because nothing derives them from the calling
// code.
TEST(TranslationTables, FormatsTakeAsManyArgumentsAsTheirCallersPass) {
    // Count phrases take the count; their singular sibling takes nothing.
    const char* countPhrases[] = {"agenda.phrase.toPlace",
                                  "agenda.phrase.late",
                                  "agenda.moreFloating",
                                  "notif.group",
                                  "notif.groupForMe",
                                  "notif.global",
                                  "notif.digest.week",
                                  "notif.digest.month",
                                  "backup.massDeletion.things",
                                  "backup.massDeletion.contacts",
                                  "backup.massDeletion.events",
                                  "backup.massDeletion.others",
                                  "contacts.more",
                                  "contact.deleteMessage",
                                  "rhythm.years",
                                  "rhythm.months",
                                  "rhythm.weeks",
                                  "rhythm.days",
                                  "add.waitDays",
                                  "add.waitWeeks",
                                  "add.waitMonths",
                                  "quit.calendars.others"};
    std::map<std::string, std::size_t> expected;
    for (const char* key : countPhrases) {
        // Each entry yields two expectations: "contacts.more" must have one placeholder and
        // "contacts.more.exactlyOne" none, and both keys must exist in both languages.
        expected[key] = 1;
        expected[std::string(key) + ".exactlyOne"] = 0;
    }
    const std::pair<const char*, std::size_t> formats[] = {{"toast.followedAgenda", 3},
                                                           {"toast.backInAgenda", 3},
                                                           {"toast.doneOnAt", 3},
                                                           {"toast.planned", 3},
                                                           {"toast.booked", 3},
                                                           {"toast.rescheduled", 3},
                                                           {"toast.plannedInAgenda", 4},
                                                           {"toast.plannedDayInAgenda", 3},
                                                           {"toast.bookedInAgenda", 4},
                                                           {"toast.bookedDayInAgenda", 3},
                                                           {"status.plannedAt", 2},
                                                           {"status.bookedAt", 2},
                                                           {"drop.ask.planTitle", 1},
                                                           {"drop.ask.bookTitle", 1},
                                                           {"notif.appointment.weekBefore", 3},
                                                           {"share.messageFor", 3},
                                                           {"edit.deleteThingHint", 3},
                                                           {"share.toastDone", 3},
                                                           {"share.toastDoneAppointment", 4},
                                                           {"news.whyAgeRange", 2},
                                                           {"news.whyAgeMin", 1},
                                                           {"news.whyOwner", 0},
                                                           {"card.foldCallBy", 1},
                                                           {"card.foldDoBy", 1},
                                                           {"card.foldCallNow", 0},
                                                           {"add.season", 2},
                                                           {"agenda.weekRange", 2},
                                                           {"agenda.weekNumber", 1},
                                                           {"backup.code.sent", 2},
                                                           {"backup.error.passwordInvalid", 2},
                                                           {"backup.wizard.step", 2},
                                                           {"backup.signin.confirmMessage", 1},
                                                           {"backup.otherAccount.message", 2},
                                                           {"event.timeRange", 2},
                                                           {"about.credits", 1},
                                                           {"toast.undoneAny", 0},
                                                           {"toast.done", 1},
                                                           {"card.callWhyNow", 2},
                                                           {"quit.calendars.line", 2},
                                                           {"toast.bookedNotWritten", 2},
                                                           {"toast.bookedNotWrittenUnnamed", 1},
                                                           {"toast.plannedNotWritten", 2},
                                                           {"toast.plannedNotWrittenUnnamed", 1},
                                                           {"card.deadlinePassed", 1},
                                                           {"pile.elsewhereListed", 1}};
    // Merged into the same map so that one loop checks everything. A key present in both lists
    // would take the count given here.
    for (const auto& [key, count] : formats) {
        expected[key] = count;
    }
    for (const auto& [key, count] : expected) {
        for (const Table* table : {&french(), &english()}) {
            const auto text = table->find(key);
            // Stops before a missing text is dereferenced, at the price of leaving the remaining
            // keys unchecked.
            ASSERT_NE(text, table->end()) << key << " is missing";
            // Counts different numbers, not occurrences. A text with %1 and %3 would satisfy a
            // count of 2 here; the gap is left to the preceding test.
            EXPECT_EQ(placeholders(text->second).size(), count) << key << ": " << text->second;
        }
    }
}

TEST(TranslationTables, FrenchTextsKeepHighPunctuationWithANoBreakSpace) {
    // A plain space must not stand before : ; ? ! » nor after «.
    const std::string breakable[] = {" :", " ;", " ?", " !", " \u00bb", "\u00ab "};
    // The search matches an ordinary space alone. A no-break space is encoded in other bytes and
    // passes, and so does a mark with no space before it, as in "10:30". English is left out
    // because the rule is a French one.
    for (const auto& [key, text] : french()) {
        for (const std::string& pair : breakable) {
            EXPECT_EQ(text.find(pair), std::string::npos) << key << ": " << text;
        }
    }
}

TEST(TranslationTables, CompiledTablesAnswerEveryKeyWithItsText) {
    // Compares the built files with the sources they should come from, so a stale or incomplete
    // compiled table shows up as a differing text.
    for (const auto& [language, table] : {std::pair{"fr", &french()}, {"en", &english()}}) {
        QTranslator translator;
        const QString compiled = QString::fromStdString(std::string(NORVALLE_TRANSLATION_DIR) +
                                                        "/norvalle_" + language + ".qm");
        // Without a loaded file each lookup would fail in turn, so a single fatal failure naming
        // the path is clearer.
        ASSERT_TRUE(translator.load(compiled)) << compiled.toStdString();
        for (const auto& [key, text] : *table) {
            // Id-based messages carry no context, hence the null first argument, and the key takes
            // the place of the source text. An unknown key returns a null string, which converts
            // to an empty one and differs from any text that is not empty.
            EXPECT_EQ(translator.translate(nullptr, key.c_str()).toStdString(), text)
                << language << " " << key;
        }
    }
}

} // namespace
} // namespace norvalle::testing
