// The new-thing sheet reading the typed sentence through a chat endpoint on 127.0.0.1:
// the retry that wins, the failures that open the own form as without the assistant, and
// the readings that must deliver nothing: after Back, and once the sheet has gone.

#include "app/editor/ElidedLine.hpp"
#include "tests/app/editor/AddSheetFixture.hpp"
#include "tests/support/CapturedDiagnostics.hpp"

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
        ChatEndpoint::Answer answer;
        int timeoutSeconds;
        bool retried;
    };
    const Case cases[] = {
        {"garbage", {200, "Emma's dentist, not JSON"}, 10, true},
        {"late", {200, "{}", 20s}, 1, false},
    };
    for (const Case& c : cases) {
        ChatEndpoint own;
        own.setFallback(c.answer);
        MemoryDefaults settings;
        settings.setString("assistant.endpoint", own.baseURL());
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
        EXPECT_EQ(own.requests().size(), c.retried ? 2u : 1u) << c.what;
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
