// The questions the program asks and the screen it shows while the book does not open
// follow the desktop's text as the window's screens do: read at the usual text and again
// at twice it, each text they draw is drawn larger by most of the growth, whole, and the
// questions' icons grow with it. The questions are those of the quit (changes the book
// or the calendars did not take), of a book to open as it is now, "Done?", a drop on the
// agenda and a deletion. Pictures of each at both sizes go to shell-shots/.

#include "app/agenda/ConfirmationDialog.hpp"
#include "app/pile/PileCard.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/screens/ContactEditorSheet.hpp"
#include "app/screens/EditorSheetFrame.hpp"
#include "app/shell/BookUnavailableView.hpp"
#include "app/shell/OpenBookNowAlert.hpp"
#include "app/shell/UnsavedChangesBanner.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/CutTexts.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace norvalle {
namespace {

// What one question or screen draws at one text size: the height of each text, the least
// where it is drawn more than once, the side of its icon (0 without one) and the texts it
// draws cut.
struct Reading {
    std::map<std::string, double> heights;
    int iconSide = 0;
    std::vector<std::string> cuts;
};

Reading readShown(QWidget& shown) {
    settleWindow(shown);
    Reading reading;
    std::vector<QWidget*> widgets{&shown};
    for (QWidget* child : shown.findChildren<QWidget*>())
        if (child->isVisible())
            widgets.push_back(child);
    for (QWidget* widget : widgets)
        for (const DrawnText& drawn : drawnTexts(*widget)) {
            const std::string text = drawn.text.trimmed().toStdString();
            const auto found = reading.heights.find(text);
            if (found == reading.heights.end() || drawn.rect.height() < found->second)
                reading.heights[text] = drawn.rect.height();
        }
    if (auto* icon = shown.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        icon && icon->isVisible())
        reading.iconSide = icon->pixmap().deviceIndependentSize().toSize().width();
    reading.cuts = walkTexts(shown).cuts;
    return reading;
}

class QuestionsGrowWithTheText : public FilledProgramFixture,
                                 public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        language = GetParam();
        setUp();
    }

    // The question opened by `ask`, the one window it added; none when it opened none.
    QuestionBox* opened(const std::function<void()>& ask) {
        std::set<QWidget*> before;
        for (QWidget* window : QApplication::topLevelWidgets())
            before.insert(window);
        ask();
        settle();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = dynamic_cast<QuestionBox*>(window);
                box && box->isVisible() && !before.contains(window))
                return box;
        return nullptr;
    }

    // Each question asked, read and closed, and the unavailable screen, at the text size
    // the look has now; the pictures are named for `size`.
    std::map<std::string, Reading> readEveryQuestion(const std::string& size) {
        std::map<std::string, Reading> readings;
        MainWindow& window = program->window();
        const auto read = [&](const std::string& what, const std::function<void()>& ask) {
            QuestionBox* box = opened(ask);
            EXPECT_TRUE(box) << what << " opens";
            if (!box)
                return;
            readings[what] = readShown(*box);
            shoot(*box, "question-" + language + "-" + size + "-" + what);
            box->done(QMessageBox::Cancel);
            settle();
        };
        read("unsaved-quit", [&] {
            program->askAboutUnsavedChanges({{BookFault::Cause::diskFull, folder},
                                             {{"Water the plants on the balcony"}, 2},
                                             "disk full"},
                                            [](QuitController::Answer) {});
        });
        read("calendar-writes-quit", [&] {
            program->askAboutCalendarWrites(
                {{{"Dentist", "cal-work", "Work"}},
                 CalendarWriteFault::of(ENOSPC, "/home/anne/.calendars/work"),
                 "Work"},
                [](QuitController::CalendarAnswer) {});
        });
        read("open-book-now", [&] { openBookNowAlert(&window, *model, program->environment()); });
        read("done", [&] {
            PileCard* shown = nullptr;
            for (QWidget* widget : window.findChildren<QWidget*>())
                if (auto* card = dynamic_cast<PileCard*>(widget); card && card->isVisible())
                    shown = shown ? shown : card;
            ASSERT_TRUE(shown);
            shown->confirmDone();
        });
        read("drop", [&] {
            model->session().setPendingPlace(
                PendingPlace{"t-passport", "Passport renewal at the town hall", true,
                             day("2025-03-12"), WallTime{600}, std::nullopt});
        });
        read("delete-contact", [&] {
            Contact ann;
            ann.id = "contact-ann";
            ann.firstName = "Ann";
            ann.lastName = "Delacroix-Montgolfier";
            const std::string id = model->saveContact(ann, {});
            model->session().setContactSheet(ContactSheet{ContactSheet::Edit{id}});
            settle();
            QDialog* sheet = root().sheets().sheet(RootSheets::Kind::contactEditor).dialog();
            ASSERT_TRUE(sheet);
            auto* editor = dynamic_cast<ContactEditorSheet*>(
                root().sheets().sheet(RootSheets::Kind::contactEditor).content());
            ASSERT_TRUE(editor);
            editor->frame().deleteButton()->click();
        });
        model->session().setContactSheet(std::nullopt);
        settle();

        // The screen while the book does not open, in a window of the program's size.
        QWidget place;
        place.resize(window.size());
        auto* column = new QVBoxLayout(&place);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new BookUnavailableView(*model, clock, program->environment(), &place));
        place.show();
        readings["unavailable"] = readShown(place);
        shoot(place, "question-" + language + "-" + size + "-unavailable");
        return readings;
    }
};

TEST_P(QuestionsGrowWithTheText, EveryQuestionDrawsItsTextsLargerAtTwiceTheText) {
    const auto usual = readEveryQuestion("100");
    growDesktopText(2.0, false);
    const auto doubled = readEveryQuestion("200");
    // The body grows by 33/17 at twice the desktop's text: each text by most of that.
    constexpr double leastGrowth = 1.5;
    for (const auto& [what, before] : usual) {
        const auto after = doubled.find(what);
        ASSERT_NE(after, doubled.end()) << what;
        EXPECT_GE(before.heights.size(), 3u) << what << ": its texts are read";
        std::ostringstream small;
        std::size_t compared = 0;
        for (const auto& [text, height] : before.heights) {
            const auto grown = after->second.heights.find(text);
            if (grown == after->second.heights.end())
                continue;
            ++compared;
            if (grown->second < height * leastGrowth)
                small << "\n  \"" << text << "\" " << height << " -> " << grown->second;
        }
        EXPECT_GE(compared, 3u) << what << ": the same texts at both sizes";
        EXPECT_TRUE(small.str().empty()) << what << " draws texts that do not grow:" << small.str();
        if (before.iconSide > 0) {
            EXPECT_GE(after->second.iconSide, before.iconSide * leastGrowth)
                << what << ": its icon grows with the text";
        }
        for (const Reading* reading : {&before, &after->second}) {
            std::ostringstream lines;
            for (const std::string& cut : reading->cuts)
                lines << "\n  " << cut;
            EXPECT_TRUE(reading->cuts.empty()) << what << " draws texts cut:" << lines.str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, QuestionsGrowWithTheText, ::testing::Values("en", "fr"));

} // namespace
} // namespace norvalle
