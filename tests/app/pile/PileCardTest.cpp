// The full card's status line: the rhythm in the secondary level, the status alone in
// the status colour; the bookmark ribbon clear of the title at every text size.
#include "app/pile/PileCard.hpp"

#include "app/pile/PileLook.hpp"
#include "app/presentation/StatusTexts.hpp"
#include "app/views/BookmarkButton.hpp"
#include "tests/app/pile/PileFixture.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <optional>

namespace norvalle {
namespace {

using Pieces = std::vector<std::pair<QString, QRgb>>;

class PileCardTest : public PileFixture {
protected:
    // The card of a yearly thing in that state, with no target line (it has no due day).
    std::unique_ptr<PileCard> card(Status status, bool snoozed) {
        Tracker tracker = ActionFixture::thing("t-boiler", "Boiler check",
                                               Schedule::interval(DateDuration::make(1, 0, 0, 0)));
        Cycle cycle = Cycle::make("t-boiler", status);
        cycle.snoozed = snoozed;
        entry = Entry(tracker, cycle);
        return std::make_unique<PileCard>(*model, *views, environment(), *entry);
    }
    // The texts of the card's status line with their colours.
    Pieces statusLine(const PileCard& shown) const {
        const std::string status =
            statusText(englishTexts(), entry->cycle(), entry->tracker().rule);
        for (const QLabel* label : shown.findChildren<QLabel*>()) {
            if (label->textFormat() != Qt::RichText ||
                !label->text().contains(QString::fromStdString(status)))
                continue;
            QTextDocument document;
            document.setHtml(label->text());
            Pieces pieces;
            for (QTextBlock::iterator it = document.begin().begin(); !it.atEnd(); ++it)
                pieces.emplace_back(it.fragment().text(),
                                    it.fragment().charFormat().foreground().color().rgba());
            return pieces;
        }
        return {};
    }
    std::optional<Entry> entry;
};

TEST_F(PileCardTest, TheRhythmStaysSecondaryWhateverColourTheStatusTakes) {
    const ViewEnvironment env = environment();
    const QRgb secondary = PileLook::textColor(env, PileLook::Tone::secondary).rgba();
    const QRgb primary = PileLook::textColor(env, PileLook::Tone::primary).rgba();
    const QRgb coral = env.color(ColorTokens::coralText).rgba();
    const struct {
        const char* why;
        Status status;
        bool snoozed;
        QRgb statusColour;
    } cases[] = {
        {"late: only the status is coral", Status::overdue, false, coral},
        {"late but snoozed", Status::overdue, true, primary},
        {"not late", Status::toDo, false, primary},
    };
    for (const auto& c : cases) {
        const auto shown = card(c.status, c.snoozed);
        const QString status = QString::fromStdString(
            statusText(englishTexts(), entry->cycle(), entry->tracker().rule));
        EXPECT_EQ(statusLine(*shown),
                  (Pieces{{"Every year \u00b7 ", secondary}, {status, c.statusColour}}))
            << c.why;
    }
}

// At the accessibility sizes the buttons go under the title, which then runs the card's
// whole width: it keeps clear of the ribbon in the card's corner all the same.
TEST_F(PileCardTest, TheBookmarkRibbonStaysClearOfTheTitle) {
    for (const TextSize size :
         {TextSize::large, TextSize::accessibility1, TextSize::accessibility2}) {
        Tracker tracker = ActionFixture::thing(
            "t-passport", "Renew the passports of the whole family at the town hall",
            Schedule::once());
        Cycle cycle = Cycle::make("t-passport", Status::toDo);
        cycle.bookmarked = true;
        PileCard shown(*model, *views, environment(size), {tracker, cycle});
        shown.resize(340, shown.heightForWidth(340));
        shown.show();
        QCoreApplication::processEvents();
        const auto* ribbon = shown.findChild<BookmarkButton*>();
        ASSERT_TRUE(ribbon && ribbon->isShown());
        const QRect ribbonFrame = ribbon->geometry();
        int titleTexts = 0;
        for (QWidget* part : shown.findChildren<QWidget*>()) {
            if (part == ribbon || !part->isVisible())
                continue;
            for (const DrawnText& drawn : drawnTexts(*part)) {
                const QRectF placed = drawn.rect.translated(part->mapTo(&shown, QPoint()));
                titleTexts += drawn.text.contains("passports") ? 1 : 0;
                EXPECT_FALSE(placed.intersects(QRectF(ribbonFrame)))
                    << "at size " << static_cast<int>(size) << " \"" << drawn.text.toStdString()
                    << "\" runs under the ribbon";
            }
        }
        EXPECT_GT(titleTexts, 0) << "the title is drawn";
    }
}

} // namespace
} // namespace norvalle
