#include "app/pile/PileTexts.hpp"

#include "tests/app/pile/PileFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Target = CardLines::Target;
using Call = CardLines::Call;

class PileTextsTest : public PileFixture {
protected:
    const LocaleTexts& texts = englishTexts();
    const CalendarDate march20 = day("2025-03-20");
};

TEST_F(PileTextsTest, TargetLines) {
    struct Case {
        Target target;
        std::string text;
    } cases[] = {
        {{Target::Key::by, march20, 0}, "Due today"},
        {{Target::Key::by, march20, std::nullopt}, "Due today"},
        {{Target::Key::by, march20, 1}, "Due by tomorrow, Thu, Mar 20"},
        {{Target::Key::by, march20, 6}, "By Thu, Mar 20 (6 days left)"},
        {{Target::Key::since, march20, 3}, "Late since Thu, Mar 20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PileTexts::targetText(texts, c.target), c.text);
    }
}

TEST_F(PileTextsTest, CallLinesAndWhy) {
    struct Case {
        Call call;
        std::string text;
        std::string why;
    } cases[] = {
        {{Call::Key::by, march20, 0, 13},
         "Call by Thu, Mar 20 (0 days left)",
         "Expect a wait of about 13 days for an appointment."},
        {{Call::Key::by, march20, 1, 14},
         "Call by tomorrow, Thu, Mar 20",
         "Expect a wait of about 2 weeks for an appointment."},
        {{Call::Key::by, std::nullopt, 3, 18},
         "Call by  (3 days left)",
         "Expect a wait of about 3 weeks for an appointment."},
        {{Call::Key::today, std::nullopt, std::nullopt, 17},
         "Call today",
         "Expect a wait of about 2 weeks for an appointment."},
        {{Call::Key::now, march20, std::nullopt, 6},
         "Call now",
         "With a wait of about 6 days, call now for an appointment before March 20."},
        {{Call::Key::now, std::nullopt, std::nullopt, 6},
         "Call now",
         "Expect a wait of about 6 days for an appointment."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PileTexts::callText(texts, c.call), c.text);
        EXPECT_EQ(PileTexts::callWhyText(texts, c.call), c.why);
    }
}

TEST_F(PileTextsTest, DoneAndNextLinesOfTheDoneView) {
    storeThings();
    session().setPanelView(PanelView::done);
    const auto items = model->doneItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(PileTexts::doneLineText(texts, items[0]), "Done on Mon, Feb 10");
    const auto next = PileTexts::doneNextLine(*model, texts, items[0]);
    ASSERT_TRUE(next) << "the thing's latest completion";
    EXPECT_EQ(next->symbol, "repeat");
    EXPECT_EQ(PileTexts::doneNextLine(*model, texts, items[1]), std::nullopt) << "an older one";

    Tracker once = ActionFixture::thing("t-once", "Passport", Schedule::once());
    store(once, {ActionFixture::doneOn("o-once", "2025-03-01")});
    for (const auto& item : model->doneItems()) {
        if (item.id == "o-once") {
            EXPECT_EQ(PileTexts::doneNextLine(*model, texts, item),
                      (SymbolLine{std::nullopt, "Done, once only"}));
        }
    }
}

TEST_F(PileTextsTest, SequelsByView) {
    storeThings();
    const Entry done = *model->entry("t-done");
    session().setPanelView(PanelView::toPlace);
    EXPECT_EQ(PileTexts::sequel(*model, texts, done), std::nullopt);
    session().setPanelView(PanelView::estimated);
    EXPECT_EQ(PileTexts::sequel(*model, texts, done),
              (SymbolLine{"checkmark", "Done on Mon, Feb 10"}));
}

TEST_F(PileTextsTest, DragLabels) {
    EXPECT_EQ(PileTexts::dragLabelText(texts, WeekDrop::plan),
              texts.phrases().text("card.dragLabel"));
    EXPECT_EQ(PileTexts::dragLabelText(texts, WeekDrop::book),
              texts.phrases().text("card.dragLabel"));
    EXPECT_EQ(PileTexts::dragLabelText(texts, WeekDrop::reschedule),
              texts.phrases().text("card.dragLabelMove"));
}

} // namespace
} // namespace norvalle
