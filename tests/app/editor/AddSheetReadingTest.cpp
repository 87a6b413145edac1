// The new-thing sheet reading the typed sentence through a chat endpoint on 127.0.0.1:
// the retry that wins, the failures that open the own form as without the assistant, and
// the readings that must deliver nothing: after Back, and once the sheet has gone.

#include "app/editor/ElidedLine.hpp"
#include "tests/app/editor/AddSheetFixture.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/assistant/StrictSchema.hpp"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;
using testing::ChatEndpoint;

class AddSheetReadingTest : public AddSheetFixture {
protected:
    static void submit(AddSheet& sheet, const QString& sentence) {
        sheet.searchField()->clear();
        QTest::keyClicks(sheet.searchField(), sentence);
        QTest::keyClick(sheet.searchField(), Qt::Key_Return);
    }
    static void clickBack(AddSheet& sheet) {
        const QString backText = QString::fromStdString(englishTexts().phrases().text("add.back"));
        for (auto* button : sheet.form()->findChildren<QPushButton*>())
            if (button->text() == backText) {
                QTest::mouseClick(button, Qt::LeftButton);
                settle(20);
                return;
            }
        ADD_FAILURE() << "no back button";
    }

    // A sheet of the program in `language`, its kinds named in that language.
    std::unique_ptr<AddSheet> sheetIn(const std::string& language, AddSheetAssistant assistant) {
        programStyles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            textsIn(language).phrases());
        ViewEnvironment program = environment();
        program.texts = &textsIn(language);
        program.styles = programStyles.get();
        return std::make_unique<AddSheet>(*model, program,
                                          AddSheet::Parts{rules, NORVALLE_RESOURCE_DIR, clock,
                                                          std::move(assistant),
                                                          [this] { ++dismissed; }});
    }

    std::unique_ptr<CategoryStyles> programStyles;
};

TEST_F(AddSheetReadingTest, TheFirstCallFailsAndTheSecondWinsIntoTheOwnForm) {
    const CatalogEntry& first = catalog().front();
    endpoint.script({{500, "{}"}, reading(), match(first.title, true)});
    auto added = sheet(assistant());
    showActive(*added);
    ASSERT_TRUE(added->canAssist());
    EXPECT_EQ(added->searchField()->placeholderText().toStdString(),
              englishTexts().phrases().text("add.searchPromptAssist"));

    submit(*added, "dentist every six months");
    EXPECT_TRUE(added->isReading());
    EXPECT_TRUE(added->readingIndicator()->isVisible());
    EXPECT_EQ(added->typedText()->fullText().toStdString(),
              englishTexts().phrases().text("add.assistWorking"));
    ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() == 1; }));
    // Return and the row again start nothing while the reading runs.
    QTest::keyClick(added->searchField(), Qt::Key_Return);
    QTest::mouseClick(added->typedRow(), Qt::LeftButton);
    EXPECT_FALSE(added->state().showsForm());
    clock.advance(1s);

    ASSERT_TRUE(waitUntil([&] { return added->form() != nullptr; }));
    EXPECT_EQ(endpoint.requests().size(), 3u);
    ASSERT_TRUE(added->proposed());
    EXPECT_EQ(added->proposed()->title, "Dentist");
    EXPECT_EQ(added->proposed()->category, "health");
    EXPECT_EQ(added->proposed()->suggestionId, first.id);
    EXPECT_EQ(added->form()->state().origin().initialTitle, "dentist every six months");
    EXPECT_FALSE(added->form()->state().origin().base);
    EXPECT_FALSE(added->isReading());
}

TEST_F(AddSheetReadingTest, AFailedOrLateReadingOpensTheOwnFormAsWithoutTheAssistantAfterOneLine) {
    struct Case {
        const char* what;
        std::optional<ChatEndpoint::Answer> answer;
        int timeoutSeconds;
        bool retried;
    };
    const Case cases[] = {
        {"garbage", ChatEndpoint::Answer{200, "Emma's dentist, not JSON"}, 10, true},
        // Held far beyond the one second allowed: the form opens once that second is out.
        {"late", ChatEndpoint::Answer{200, "{}", 20s}, 1, false},
        // Nothing listens on the port any more.
        {"refused", std::nullopt, 10, true},
    };
    for (const Case& c : cases) {
        std::string url;
        auto own = std::make_unique<ChatEndpoint>();
        if (c.answer) {
            own->setFallback(*c.answer);
            url = own->baseURL();
        } else {
            url = own->baseURL();
            own.reset();
        }
        MemoryDefaults settings;
        settings.setString("assistant.endpoint", url);
        settings.setValue("assistant.timeoutSeconds", JSONValue(c.timeoutSeconds));
        auto added = sheet(
            AddSheetAssistant::from(ThingAssistantSetup::load(NORVALLE_RESOURCE_DIR, settings)));
        showActive(*added);
        CapturedDiagnostics caught;
        submit(*added, "Emma dentist");
        if (c.retried) {
            ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() == 1; })) << c.what;
            clock.advance(1s);
        }
        ASSERT_TRUE(waitUntil([&] { return added->form() != nullptr; })) << c.what;
        if (own) {
            EXPECT_EQ(own->requests().size(), c.retried ? 2u : 1u) << c.what;
        }
        // The face holds the form alone, with nothing guessed: no trace of the reading.
        EXPECT_EQ(added->form()->parentWidget()->findChildren<QWidget*>(QString(),
                                                                        Qt::FindDirectChildrenOnly),
                  QList<QWidget*>{added->form()})
            << c.what;
        EXPECT_FALSE(added->form()->state().hasGuesses()) << c.what;
        EXPECT_EQ(added->form()->state().origin().initialTitle, "Emma dentist");
        EXPECT_FALSE(added->proposed());
        ASSERT_EQ(caught.lines().size(), 1u) << c.what << caught.text();
        EXPECT_EQ(caught.lines()[0].rfind("ThingAssistant: ", 0), 0u);
        EXPECT_EQ(caught.text().find("Emma"), std::string::npos) << caught.text();
    }
}

TEST_F(AddSheetReadingTest, SentencesInEitherLanguageOpenWithTheAnswersTheirReplyImplies) {
    struct Case {
        const char* sentence;
        // The program's language, mostly the other one than the sentence's.
        const char* program;
        // The examples of the sentence's language, or of the program's where the sentence
        // is too short to tell.
        const char* examples;
        // What a model bound by the schema generates, the kind among the program's names.
        const char* title;
        const char* kind;
        bool onlyOnce;
        int every;
        const char* unit;
        // What the form opens with.
        const char* category;
        bool comesBack;
        std::optional<DateDuration> rhythm;
    };
    const Case cases[] = {
        {"dentist every six months", "fr", "Example: ", "Dentist", "Santé", false, 6, "months",
         "health", true, months(6)},
        {"dentiste tous les six mois", "en", "Exemple : ", "Dentiste", "Health", false, 6, "months",
         "health", true, months(6)},
        // A one-off thing: the sentence gives no rhythm, so the thing does not come back.
        {"renew my passport", "fr", "Example: ", "Renew my passport", "Papiers", true, 1, "none",
         "papers", false, std::nullopt},
        {"refaire le passeport", "en", "Exemple : ", "Refaire le passeport", "Papers", true, 1,
         "none", "papers", false, std::nullopt},
        {"renouveler mon passeport", "fr", "Exemple : ", "Renouveler mon passeport", "Papiers",
         true, 1, "none", "papers", false, std::nullopt},
        {"service the car every year", "fr", "Example: ", "Service the car", "Voiture", false, 1,
         "years", "car", true, years(1)},
        {"vidange de la voiture tous les ans", "en", "Exemple : ", "Vidange de la voiture", "Car",
         false, 1, "years", "car", true, years(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // Every property is generated: nothing is left for the sentence to skip.
        JSONValue reply = JSONValue::parse(
            R"({"who": "", "person": "none", "needsAppointment": true, "lastTime": "none",
                "lastMonth": "none", "lastAgoCount": 1, "lastAgoUnit": "none"})");
        reply.set("title", c.title);
        reply.set("kind", c.kind);
        reply.set("onlyOnce", c.onlyOnce);
        reply.set("every", c.every);
        reply.set("unit", c.unit);
        ChatEndpoint own;
        own.script({ChatEndpoint::generating(reply), match("none", false)});
        MemoryDefaults settings;
        settings.setString("assistant.endpoint", own.baseURL());
        auto added = sheetIn(c.program, AddSheetAssistant::from(ThingAssistantSetup::load(
                                            NORVALLE_RESOURCE_DIR, settings)));
        showActive(*added);
        submit(*added, QString::fromUtf8(c.sentence));
        ASSERT_TRUE(waitUntil([&] { return added->form() != nullptr; }));

        // The examples shown to the model are those of the sentence's language.
        const JSONValue request = own.requests().front().json();
        const std::string system =
            request.find("messages")->asArray().front().find("content")->asString();
        EXPECT_NE(system.find(c.examples), std::string::npos);
        // The schema keeps the rule of strict output, and the reply is one it allows.
        const JSONValue& format = *request.find("response_format")->find("json_schema");
        EXPECT_EQ(*format.find("strict"), JSONValue(true));
        EXPECT_EQ(testing::strictRuleBreaches(*format.find("schema")), std::vector<std::string>{});
        EXPECT_EQ(testing::schemaStrays(*format.find("schema"), reply), std::vector<std::string>{});

        const ThingFormState& form = added->form()->state();
        EXPECT_EQ(form.answers().title, c.title);
        EXPECT_EQ(form.answers().category, c.category);
        EXPECT_EQ(form.answers().recurs, c.comesBack);
        EXPECT_EQ(form.answers().mode, Mode::appointment);
        // Every answer the reply gave is marked as a guess.
        EXPECT_TRUE(form.titleIsGuess());
        EXPECT_TRUE(form.categoryIsGuess());
        EXPECT_TRUE(form.comesBackIsGuess());
        EXPECT_TRUE(form.modeIsGuess());
        EXPECT_EQ(form.everyIsGuess(), c.rhythm.has_value());
        if (c.rhythm) {
            EXPECT_EQ(form.everyDuration(), *c.rhythm);
        }
    }
}

TEST_F(AddSheetReadingTest, BackMidReadingThenTheLateAnswerThenATileGivesNoGuesses) {
    endpoint.script({{200, reading().body, 400ms}, match("none", false)});
    auto added = sheet(assistant());
    showActive(*added);
    submit(*added, "dentist every six months");
    ASSERT_TRUE(endpoint.waitForRequests(1, 2s));

    // Typing does not stop the reading; a tile chosen during it opens its form at once.
    added->searchField()->clear();
    EXPECT_TRUE(added->isReading());
    ASSERT_FALSE(added->tiles().empty());
    QTest::mouseClick(added->tiles().front(), Qt::LeftButton);
    ASSERT_TRUE(added->form());
    clickBack(*added);
    EXPECT_FALSE(added->isReading());
    EXPECT_FALSE(added->state().showsForm());

    settle(700);
    EXPECT_FALSE(added->state().showsForm()) << "the late answer opens nothing";
    EXPECT_FALSE(added->proposed());
    EXPECT_EQ(endpoint.requests().size(), 1u) << "no match is asked for a stopped reading";

    QTest::mouseClick(added->tiles().front(), Qt::LeftButton);
    ASSERT_TRUE(added->form());
    EXPECT_FALSE(added->proposed());
    EXPECT_EQ(added->form()->state().origin().initialTitle, "");
}

TEST_F(AddSheetReadingTest, ASheetClosedMidReadingReceivesNothing) {
    endpoint.setFallback({200, reading().body, 300ms});
    {
        auto hidden = sheet(assistant());
        showActive(*hidden);
        submit(*hidden, "dentist");
        ASSERT_TRUE(endpoint.waitForRequests(1, 2s));
        hidden->hide();
        settle(500);
        EXPECT_FALSE(hidden->state().showsForm());
        EXPECT_FALSE(hidden->proposed());
    }
    auto destroyed = sheet(assistant());
    showActive(*destroyed);
    submit(*destroyed, "dentist");
    ASSERT_TRUE(endpoint.waitForRequests(2, 2s));
    destroyed.reset();
    settle(500);
}

TEST_F(AddSheetReadingTest, APendingSentenceIsReadAsTheSheetOpens) {
    endpoint.script({reading("Passport"), match("none", false)});
    model->session().setPendingAddText(std::string("renew my passport"));
    auto added = sheet(assistant());
    EXPECT_FALSE(model->session().pendingAddText());
    EXPECT_TRUE(added->isReading());
    EXPECT_EQ(added->searchField()->text(), "renew my passport");
    ASSERT_TRUE(waitUntil([&] { return added->form() != nullptr; }));
    ASSERT_TRUE(added->proposed());
    EXPECT_EQ(added->proposed()->title, "Passport");
    EXPECT_FALSE(added->proposed()->suggestionId);
}

} // namespace
} // namespace norvalle
