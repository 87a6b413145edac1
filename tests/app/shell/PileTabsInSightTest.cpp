// The side panel's tabs stay whole and in sight above the list while a card with a long
// title and note is open, in English and French, at the desktop's text scalings 1 to 2, in
// the first window and the least: with the list at its top and with the card scrolled to
// its end. No day or count the panel draws is split over two lines. Pictures in
// shell-shots/.

#include "app/pile/PanelTabs.hpp"
#include "app/pile/PileCard.hpp"
#include "app/pile/PilePanel.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/CutTexts.hpp"

#include <QRegularExpression>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

struct TabsCase {
    const char* language;
    double scaling;
    bool leastWindow;
};

void PrintTo(const TabsCase& shown, std::ostream* out) {
    *out << shown.language << " at " << shown.scaling
         << (shown.leastWindow ? " in the least window" : " in the first window");
}

std::vector<TabsCase> tabsCases() {
    std::vector<TabsCase> all;
    for (const char* language : {"en", "fr"})
        for (const double scaling : {1.0, 1.25, 1.5, 2.0})
            for (const bool least : {false, true})
                all.push_back({language, scaling, least});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<TabsCase>& info) {
    return std::string(info.param.language) + "Scaling" +
           std::to_string(static_cast<int>(info.param.scaling * 100)) +
           (info.param.leastWindow ? "Least" : "First");
}

// A day ("Sat, Mar 15", "Dec 1, 2024", "sam. 15 mars", "1 déc. 2024", "March 2025") or a
// count ("3 days", "2 semaines"), in English or French, spaces read as plain.
const QRegularExpression& dayOrCount() {
    static const QRegularExpression pattern(
        QStringLiteral(
            "(?:(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun), )?(?:Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|"
            "Nov|Dec)[a-z]* \\d{1,2}(?:, \\d{4})?"
            "|(?:(?:lun|mar|mer|jeu|ven|sam|dim)\\. )?\\d{1,2}(?:er)? (?:janv|févr|mars|avr|mai|"
            "juin|juil|août|sept|oct|nov|déc)[a-zéû]*\\.?(?: \\d{4})?"
            "|(?:January|February|March|April|May|June|July|August|September|October|November|"
            "December|janvier|février|avril|juillet|septembre|octobre|novembre|décembre) \\d{4}"
            "|\\d+ \\p{L}+"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString plainSpaces(QString text) {
    text.replace(QChar(0x00a0), QChar(' '));
    text.replace(QChar(0x202f), QChar(' '));
    return text;
}

// The lines a widget draws, in order: the runs of one line joined as drawn.
std::vector<QString> drawnLines(QWidget& widget) {
    std::vector<QString> lines;
    std::optional<QRectF> last;
    for (const DrawnText& drawn : drawnTexts(widget)) {
        const bool sameLine = last && std::abs(drawn.rect.top() - last->top()) <
                                          0.5 * std::min(drawn.rect.height(), last->height());
        if (sameLine)
            lines.back() += drawn.text;
        else
            lines.push_back(drawn.text);
        last = drawn.rect;
    }
    return lines;
}

class PileTabsInSightTest : public FilledProgramFixture,
                            public ::testing::WithParamInterface<TabsCase> {
protected:
    void SetUp() override {
        language = GetParam().language;
        leastWindow = GetParam().leastWindow;
        setUp({}, [this] { growDesktopText(GetParam().scaling, false); });
        // The opened card, late and to book, with a long title and a long note.
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            const auto& stored = state.trackers.at("t-optician");
            Tracker optician = stored.value;
            optician.title = "Eye test at the optician on the high street, and new glasses";
            optician.note = "Bring the old glasses, the prescription from the eye doctor and "
                            "the insurance card; ask about the lenses for reading at the "
                            "computer, and whether the frames can be mended";
            state.trackers.insert_or_assign("t-optician",
                                            stored.replacingValue(optician, stamp, device));
        });
        model->clearToast();
        settleAll();
        pile = program->window().findChild<PilePanel*>();
        ASSERT_TRUE(pile);
        pile->clearFocus();
        settleAll();
    }

    void settleAll() { settleWindow(program->window()); }

    std::string pictureName(const std::string& where) const {
        const TabsCase& shown = GetParam();
        return "pile-tabs-" + where + "-" + shown.language + "-" +
               std::to_string(static_cast<int>(shown.scaling * 100)) +
               (shown.leastWindow ? "-least" : "-first");
    }

    // Every tab's title drawn whole, the tab inside the panel and above the list.
    void expectTabsInSight(const std::string& where) {
        const QRect list = pile->list().geometry();
        for (const PanelView view :
             {PanelView::done, PanelView::toPlace, PanelView::planned, PanelView::estimated}) {
            PanelTab& tab = pile->tabs().tab(view);
            const std::string what = where + ": the tab " + tab.text().toStdString();
            ASSERT_TRUE(tab.isVisible()) << what;
            const QRect placed(tab.mapTo(pile, QPoint()), tab.size());
            EXPECT_TRUE(pile->rect().contains(placed)) << what << " lies inside the panel";
            EXPECT_LE(placed.bottom(), list.top()) << what << " stands above the list";
            QString drawn;
            for (const DrawnText& text : drawnTexts(tab)) {
                EXPECT_EQ(cut_texts_detail::cutOf(tab, text), "") << what;
                drawn += (drawn.isEmpty() ? "" : " ") + text.text;
            }
            EXPECT_TRUE(drawn.simplified().startsWith(tab.text().simplified()))
                << what << " draws \"" << drawn.toStdString() << "\"";
        }
    }

    // The days and counts the panel draws, each on one line; how many there are.
    int expectDaysAndCountsWhole(const std::string& where) {
        std::vector<QWidget*> widgets{pile};
        for (QWidget* child : pile->findChildren<QWidget*>())
            if (child->isVisible())
                widgets.push_back(child);
        int found = 0;
        for (QWidget* widget : widgets) {
            const std::vector<QString> lines = drawnLines(*widget);
            // Each line with the next: a match that takes from both is split over them.
            for (std::size_t index = 0; index < lines.size(); ++index) {
                const QString line = plainSpaces(lines[index]);
                for (auto it = dayOrCount().globalMatch(line); it.hasNext();) {
                    it.next();
                    ++found;
                }
                if (index + 1 == lines.size())
                    continue;
                const QString next = plainSpaces(lines[index + 1]);
                const QString both = line + " " + next;
                for (auto it = dayOrCount().globalMatch(both); it.hasNext();) {
                    const QRegularExpressionMatch match = it.next();
                    const bool split = match.capturedStart() < line.size() &&
                                       match.capturedEnd() > line.size() + 1;
                    EXPECT_FALSE(split) << where << ": " << cut_texts_detail::describe(*widget)
                                        << " splits \"" << match.captured().toStdString()
                                        << "\" between \"" << lines[index].toStdString()
                                        << "\" and \"" << lines[index + 1].toStdString() << "\"";
                }
            }
        }
        return found;
    }

    PilePanel* pile = nullptr;
};

TEST_P(PileTabsInSightTest, TheTabsStayInSightOverTheOpenCardAndDaysKeepWhole) {
    PileCard* card = pile->list().focusCard();
    ASSERT_TRUE(card) << "the optician's card is open";
    QScrollBar& bar = *pile->list().verticalScrollBar();

    bar.setValue(0);
    settleAll();
    shoot(*pile, pictureName("top"));
    expectTabsInSight("at the top");
    const int atTop = expectDaysAndCountsWhole("at the top");

    // The card's end at the bottom of the list.
    const int cardEnd = card->geometry().bottom() + 1 - pile->list().viewport()->height();
    bar.setValue(std::min(bar.maximum(), bar.value() + std::max(0, cardEnd)));
    settleAll();
    shoot(*pile, pictureName("card-end"));
    EXPECT_LE(card->geometry().bottom(), pile->list().viewport()->height())
        << "the card's end is in sight";
    expectTabsInSight("at the card's end");
    const int atEnd = expectDaysAndCountsWhole("at the card's end");
    EXPECT_GT(atTop + atEnd, 0) << "the panel draws days: the check reads them";
}

INSTANTIATE_TEST_SUITE_P(Looks, PileTabsInSightTest, ::testing::ValuesIn(tabsCases()), caseName);

} // namespace
} // namespace norvalle
