// The new-thing sheet without the assistant, driven offscreen: the search and the chips
// over the real catalog, Return and the typed-sentence row, the tiles and the arrows'
// walk over them, the way back, the requests left by other screens, and the layout of
// the grid.

#include "app/editor/ElidedLine.hpp"
#include "app/editor/PickerHeading.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/MarginNote.hpp"
#include "tests/app/editor/AddSheetFixture.hpp"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace norvalle {
namespace {

// Gathers the steps these tests repeat: replacing the query, pressing the form's back button, and
// picking a kind to filter by. The kind and its count are read from the catalog, so no test has to
// name an entry.
class AddSheetTest : public AddSheetFixture {
protected:
    // Clears the field first, so the text replaces the query instead of adding to it. The keys
    // then arrive one at a time, and the sheet goes through each partial query on the way.
    static void type(AddSheet& sheet, const QString& text) {
        sheet.searchField()->clear();
        QTest::keyClicks(sheet.searchField(), text);
    }
    // Finds the button by its English phrase among the form's children, so a form must be open:
    // form() is used unchecked. When no button matches, the failure is recorded but the calling
    // test goes on.
    static void clickBack(AddSheet& sheet) {
        const QString backText = QString::fromStdString(englishTexts().phrases().text("add.back"));
        for (auto* button : sheet.form()->findChildren<QPushButton*>())
            if (button->text() == backText) {
                // Once clicked, the form and the buttons listed from it may be gone, so the
                // function lets events run and returns without looking at the list again.
                QTest::mouseClick(button, Qt::LeftButton);
                settle(20);
                return;
            }
        ADD_FAILURE() << "no back button";
    }
    // The kind of the catalog's first entry, and the entries of that kind.
    std::pair<std::string, std::size_t> firstKind() const {
        // Needs a catalog with at least one entry, since front() is read before anything else.
        const std::string kind = catalog().front().category;
        std::size_t count = 0;
        // The comparison adds 1 or 0. The whole catalog is scanned, so the entries of the kind
        // need not stand together.
        for (const CatalogEntry& entry : catalog())
            count += entry.category == kind;
        return {kind, count};
    }
};

TEST_F(AddSheetTest, TheQueryFindsTitlesAndKindsCaseAndAccentsAside) {
    auto added = sheet(noAssistant());
    showActive(*added);
    const std::size_t everything = added->tiles().size();
    // With only a few tiles, the later comparison with the full count would prove little.
    ASSERT_GT(everything, 3u);
    const CatalogEntry& first = catalog().front();
    const QString kindName = QString::fromStdString(styles->style(first.category).name);

    struct Case {
        QString query;
        bool findsFirst;
        bool noMatch;
    };
    // Blanks filter nothing, an upper-case title and the first four letters of the kind's name in
    // lower case must both find the first entry, and the last text matches no entry.
    const Case cases[] = {
        {"   ", true, false},
        {QString::fromStdString(first.title).toUpper(), true, false},
        {kindName.left(4).toLower(), true, false},
        {"zzqxv", false, true},
    };
    for (const Case& c : cases) {
        type(*added, c.query);
        const auto ids = tileIds(*added);
        EXPECT_EQ(std::find(ids.begin(), ids.end(), first.id) != ids.end(), c.findsFirst)
            << c.query.toStdString();
        EXPECT_EQ(added->noMatchLine()->isVisible(), c.noMatch) << c.query.toStdString();
    }
    // This follows the query that matched nothing, so it also shows that every tile returns after
    // an empty result.
    type(*added, "   ");
    EXPECT_EQ(added->tiles().size(), everything);

    // The query brings its own full stop. The line that quotes it must not set another right
    // behind it, which would read "zzqxv..".
    type(*added, "zzqxv.");
    EXPECT_FALSE(added->noMatchLine()->text().contains("zzqxv.."))
        << added->noMatchLine()->text().toStdString();
    // None of the queries above may open a form; typing only filters.
    EXPECT_FALSE(added->state().showsForm());
}

TEST_F(AddSheetTest, KeystrokesShowAndHideTheSameTilesInCatalogOrder) {
    auto added = sheet(noAssistant());
    showActive(*added);
    const std::vector<SuggestionTile*> first = added->tiles();
    // A QPointer turns null when its tile is deleted. A raw pointer could not tell a surviving
    // tile from a new one built at the same address.
    std::vector<QPointer<SuggestionTile>> alive(first.begin(), first.end());
    const auto [kind, count] = firstKind();

    type(*added, QString::fromStdString(styles->style(kind).name));
    settle(20);
    // The query searches titles as well as kinds, so this count holds only while no entry of
    // another kind has the kind's name in its title.
    ASSERT_EQ(added->tiles().size(), count);
    // Positions are relative to the parent, so comparing x and y below makes sense only because
    // the tiles left share this one.
    const QWidget* grid = added->tiles().front()->parentWidget();
    for (std::size_t index = 0; index < added->tiles().size(); ++index) {
        const SuggestionTile* tile = added->tiles()[index];
        EXPECT_TRUE(tile->isVisible()) << tile->entryId();
        if (index > 0) {
            // Left to right, then row below row.
            const QRect before = added->tiles()[index - 1]->geometry();
            // right() is the last pixel inside a rectangle, so x > right() also rules out an
            // overlap: a tile at 0 that is 100 wide has right() 99, and the next may start at 100.
            EXPECT_TRUE(tile->y() > before.y() ||
                        (tile->y() == before.y() && tile->x() > before.right()))
                << tile->entryId();
        }
    }
    for (const SuggestionTile* tile : first) {
        // Tiles under this parent were checked above. The others must really be hidden, not merely
        // missing from tiles().
        if (tile->parentWidget() != grid) {
            EXPECT_FALSE(tile->isVisible()) << tile->entryId();
        }
    }

    type(*added, "");
    settle(20);
    // Compares addresses and order, so tiles that were rebuilt or shuffled would fail even with
    // the same entries.
    EXPECT_EQ(added->tiles(), first);
    for (const QPointer<SuggestionTile>& tile : alive)
        EXPECT_TRUE(tile && tile->isVisible());
}

TEST_F(AddSheetTest, ChipsLimitTheGroupsAndOneChipGivesTheOwnFormItsKind) {
    auto added = sheet(noAssistant());
    showActive(*added);
    // A lambda cannot capture a structured binding before C++20, which is why the search below
    // copies kind into chipKind.
    const auto [kind, count] = firstKind();
    QPushButton* chip = added->chips()->chip(kind);
    ASSERT_TRUE(chip);
    // With no kind chosen, the chip for all kinds carries the check; choosing a kind must take it
    // away.
    EXPECT_TRUE(added->chips()->allChip()->isChecked());

    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_TRUE(chip->isChecked());
    EXPECT_FALSE(added->chips()->allChip()->isChecked());
    EXPECT_EQ(added->tiles().size(), count);
    // One chosen kind leaves one group, hence one heading.
    ASSERT_EQ(added->headings().size(), 1u);

    // A title of another kind matches nothing under this chip.
    const auto other = std::find_if(
        catalog().begin(), catalog().end(),
        [&, chipKind = kind](const CatalogEntry& entry) { return entry.category != chipKind; });
    // The test needs a catalog with at least two kinds.
    ASSERT_NE(other, catalog().end());
    type(*added, QString::fromStdString(other->title));
    EXPECT_TRUE(added->noMatchLine()->isVisible());

    // Blanks count as no query, so Return has no title to open a form with.
    type(*added, "   ");
    QTest::keyClick(added->searchField(), Qt::Key_Return);
    EXPECT_FALSE(added->state().showsForm()) << "a blank Return is inert";

    // Unlike Return, a click on the row opens the form even without a title.
    QTest::mouseClick(added->typedRow(), Qt::LeftButton);
    ASSERT_TRUE(added->form());
    // The single chosen chip becomes the form's kind, the blanks are trimmed to an empty title,
    // and no catalog entry stands behind the form.
    EXPECT_EQ(added->form()->state().origin().initialCategory, kind);
    EXPECT_EQ(added->form()->state().origin().initialTitle, "");
    EXPECT_FALSE(added->form()->state().origin().base);
}

TEST_F(AddSheetTest, ReturnOpensTheOwnFormWithTheTrimmedTitleAtOnceWithoutTheAssistant) {
    auto added = sheet(noAssistant());
    showActive(*added);
    // Without an assistant, the field and the row show their plain phrases, and Return has no
    // proposal to wait for.
    EXPECT_FALSE(added->canAssist());
    EXPECT_EQ(added->searchField()->placeholderText().toStdString(),
              englishTexts().phrases().text("add.searchPrompt"));
    EXPECT_EQ(added->typedText()->fullText().toStdString(),
              englishTexts().phrases().text("add.other"));
    type(*added, "  Water the ficus.\t");
    // The typed sentence ends with a full stop inside the quotes, so the row must not add one
    // after the closing quote.
    EXPECT_FALSE(added->typedText()->fullText().contains(".”."));
    QTest::keyClick(added->searchField(), Qt::Key_Return);
    ASSERT_TRUE(added->form());
    EXPECT_TRUE(added->form()->isVisible());
    EXPECT_FALSE(added->picker()->isVisible());
    // Only the spaces and the tab around the text go; the full stop is part of the title and
    // stays.
    EXPECT_EQ(added->form()->state().origin().initialTitle, "Water the ficus.");
    // The title reaches the form as typed: there is no proposal, and the endpoint has received no
    // request.
    EXPECT_FALSE(added->proposed());
    EXPECT_TRUE(endpoint.requests().empty());
}

TEST_F(AddSheetTest, ArrowsWalkTheTilesIntoViewAndUpLeavesThemForTheSearchField) {
    auto added = sheet(noAssistant());
    showActive(*added);
    // The key steps below start from the search field, so it must have the focus as soon as the
    // sheet is shown.
    ASSERT_TRUE(added->searchField()->hasFocus());
    QTest::keyClick(added->searchField(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(added->searchField()->hasFocus()) << "Shift+Down is the field's";
    QTest::keyClick(added->searchField(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), added->tiles().front());

    // Down as far as it goes: the last row, scrolled into the suggestions' view.
    for (std::size_t step = 0; step < added->tiles().size(); ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // There are no more rows than tiles, so that many presses reach the bottom. The surplus
    // presses must leave the focus on a tile, or this cast gives null.
    auto* lowest = dynamic_cast<SuggestionTile*>(QApplication::focusWidget());
    ASSERT_TRUE(lowest);
    const SuggestionTile* last = added->tiles().back();
    // The walk may end on another tile of the last row, so rows are compared rather than tiles.
    // Equal y values mean the same row only under the same parent, which the next check settles.
    EXPECT_EQ(lowest->y(), last->y()) << lowest->entryId();
    EXPECT_EQ(lowest->parentWidget(), last->parentWidget()) << "the last section";
    const QWidget* view = added->suggestionsScroll()->viewport();
    // Guards the check below, which would pass without any scrolling if the whole catalog fitted
    // in the view.
    EXPECT_GT(added->suggestionsScroll()->verticalScrollBar()->value(), 0);
    // The tile's rectangle is brought into the viewport's coordinates, and all of it must lie
    // inside, not just an edge.
    EXPECT_TRUE(view->rect().contains(QRect(lowest->mapTo(view, QPoint()), lowest->size())));

    // Up as far as it goes: back in the search field.
    for (std::size_t step = 0; step <= added->tiles().size() && !added->searchField()->hasFocus();
         ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // The loop gives up after one press more than there are tiles, so a walk that gets stuck fails
    // here instead of running forever.
    EXPECT_TRUE(added->searchField()->hasFocus());
}

TEST_F(AddSheetTest, BackKeepsQueryAndChipsAndTheSameTileBuildsAFreshForm) {
    auto added = sheet(noAssistant());
    showActive(*added);
    const auto [kind, count] = firstKind();
    QTest::mouseClick(added->chips()->chip(kind), Qt::LeftButton);
    // A single blank keeps all the tiles of the kind, yet is a text of its own that must come back
    // unchanged.
    type(*added, " ");
    ASSERT_FALSE(added->tiles().empty());
    const std::string id = added->tiles().front()->entryId();

    QTest::mouseClick(added->tiles().front(), Qt::LeftButton);
    ASSERT_TRUE(added->form());
    ASSERT_TRUE(added->form()->state().origin().base);
    EXPECT_EQ(added->form()->state().origin().base->id, id);
    // Becomes null when the form is deleted, which is how the test sees that going back does not
    // merely hide it.
    QPointer<ThingForm> firstForm = added->form();

    clickBack(*added);
    EXPECT_FALSE(firstForm) << "the form left is gone";
    EXPECT_TRUE(added->isVisible());
    EXPECT_FALSE(added->state().showsForm());
    EXPECT_TRUE(added->picker()->isVisible());
    EXPECT_EQ(added->searchField()->text(), " ");
    EXPECT_TRUE(added->chips()->chip(kind)->isChecked());
    // The filter is checked in the state as well as on the chip, so that the two cannot drift
    // apart unnoticed.
    EXPECT_EQ(added->state().filters(), std::set<std::string>{kind});

    QTest::mouseClick(added->tiles().front(), Qt::LeftButton);
    ASSERT_TRUE(added->form());
    EXPECT_EQ(added->form()->state().origin().base->id, id);
    // The chip is still chosen here, but a catalog entry has a category of its own, so the chip's
    // kind is not handed to the form.
    EXPECT_FALSE(added->form()->state().origin().initialCategory) << "a template gives no kind";
}

TEST_F(AddSheetTest, TheRequestsLeftByOtherScreensAreTakenWhenTheSheetOpens) {
    AppSession& session = model->session();
    const CatalogEntry& first = catalog().front();

    // An unknown id opens no form, but it is taken from the session all the same, so it cannot
    // come up again with the next sheet.
    session.setPendingSuggestionId(std::string("no-such-thing"));
    auto unknown = sheet(noAssistant());
    EXPECT_FALSE(unknown->state().showsForm());
    EXPECT_FALSE(session.pendingSuggestionId());

    session.setPendingSuggestionId(first.id);
    auto known = sheet(noAssistant());
    ASSERT_TRUE(known->form());
    EXPECT_EQ(known->form()->state().origin().base->id, first.id);
    EXPECT_FALSE(session.pendingSuggestionId());

    // The optional holding false is a request in itself; only nullopt means that none was left.
    session.setPendingCustomRecurs(false);
    auto own = sheet(noAssistant());
    ASSERT_TRUE(own->form());
    EXPECT_FALSE(own->form()->state().origin().base);
    // Cleared by hand, so that the next sheet finds the pending text as its only request.
    session.setPendingCustomRecurs(std::nullopt);

    session.setPendingAddText(std::string(" Renew the passport "));
    auto typed = sheet(noAssistant());
    ASSERT_TRUE(typed->form());
    // Text left by another screen is trimmed like text typed into the field.
    EXPECT_EQ(typed->form()->state().origin().initialTitle, "Renew the passport");
    EXPECT_FALSE(session.pendingAddText());
}

TEST_F(AddSheetTest, ThreeTileColumnsFewerAtAccessibilitySizesAndTheSheetNeverWidens) {
    struct Case {
        TextSize size;
        bool three;
    };
    for (const Case c : {Case{TextSize::large, true}, Case{TextSize::accessibility3, false}}) {
        auto added = sheet(noAssistant(), c.size);
        showActive(*added);
        settle(20);
        // Each distinct left edge is one column, however many rows repeat it. Only the first
        // section is measured, so it needs at least three tiles for the first case.
        std::set<int> lefts;
        for (const SuggestionTile* tile : added->tiles())
            if (tile->parentWidget() == added->tiles().front()->parentWidget())
                lefts.insert(tile->x());
        if (c.three)
            EXPECT_EQ(lefts.size(), 3u);
        else
            EXPECT_LT(lefts.size(), 3u);

        // An unbroken run of 300 wide letters would stretch the sheet if the row asked for the
        // room to show it all.
        type(*added, QString(300, 'w'));
        settle(20);
        // The expected width depends on the text size and on the room the screen offers, so it is
        // worked out for the screen the sheet is on.
        const int width = AddSheet::widthFor(environment(c.size).type(),
                                             added->screen()->availableGeometry().width());
        EXPECT_EQ(added->width(), width);
        EXPECT_LE(added->typedRow()->width(), width);
        // U+2026 is the ellipsis. text() is what the row shows after cutting, whereas fullText()
        // is the uncut line.
        EXPECT_TRUE(added->typedText()->text().endsWith(QChar(0x2026)));
    }
}

TEST_F(AddSheetTest, AShortWindowScrollsThePickerWholeAndATallOneOnlyTheSuggestions) {
    struct Case {
        int windowHeight;
        bool whole;
    };
    for (const Case c : {Case{1600, false}, Case{520, true}}) {
        QWidget window;
        window.resize(900, c.windowHeight);
        window.show();
        // The dialog is a child of the window on the stack, so leaving the loop body deletes it
        // together with the sheet inside.
        auto* dialog = new QDialog(&window);
        auto* layout = new QVBoxLayout(dialog);
        // Without margins the sheet's edges are the dialog's, as the checks on x and width below
        // expect.
        layout->setContentsMargins(0, 0, 0, 0);
        // The unique_ptr gives up the sheet because the layout makes it a child of the dialog,
        // which then deletes it. Keeping both owners would delete it twice.
        AddSheet* added = sheet(noAssistant()).release();
        layout->addWidget(added);
        // At the sheet's own height; a real screen may hold less.
        dialog->resize(dialog->sizeHint());
        dialog->show();
        settle(20);
        SCOPED_TRACE(c.windowHeight);
        EXPECT_LE(added->height(), c.windowHeight);
        // The window's height decides the arrangement: at 1600 only the suggestions scroll, at 520
        // the whole picker does. Exactly one of the two scroll areas may be visible.
        EXPECT_EQ(added->scrollsWhole(), c.whole);
        EXPECT_EQ(added->wholeScroll()->isVisible(), c.whole);
        EXPECT_EQ(added->suggestionsScroll()->isVisible(), !c.whole);
        EXPECT_TRUE(added->cancelButton()->isVisible());
        // Cancel stays outside the scrolled part, so it can be reached in either arrangement.
        EXPECT_FALSE(added->wholeScroll()->isAncestorOf(added->cancelButton()));
        ASSERT_FALSE(added->tiles().empty());
        EXPECT_TRUE(added->tiles().front()->isVisible());
        if (c.whole) {
            // From one edge of the sheet to the other, the suggestions inline.
            EXPECT_EQ(added->wholeScroll()->x(), 0);
            EXPECT_EQ(added->wholeScroll()->width(), AddSheet::sheetWidth);
            EXPECT_TRUE(added->wholeScroll()->isAncestorOf(added->tiles().front()));
        } else {
            // suggestionsHeight is a lower bound; a taller sheet may give the suggestions more.
            EXPECT_GE(added->suggestionsScroll()->height(), AddSheet::suggestionsHeight);
        }
    }
}

TEST_F(AddSheetTest, ChangingArrangementKeepsTheQueryTheFocusAndTheTiles) {
    auto added = sheet(noAssistant());
    showActive(*added);
    added->resize(AddSheet::sheetWidth, 1600);
    settle(20);
    // Starting in the tall arrangement makes the first height in the loop a real change, and the
    // second a change back.
    ASSERT_FALSE(added->scrollsWhole());
    type(*added, "check");
    const std::vector<SuggestionTile*> shown = added->tiles();
    // Relies on the catalog having an entry that matches "check".
    ASSERT_FALSE(shown.empty());
    for (const int height : {500, 1600}) {
        added->resize(AddSheet::sheetWidth, height);
        settle(20);
        EXPECT_EQ(added->scrollsWhole(), height == 500);
        EXPECT_EQ(added->searchField()->text(), "check");
        EXPECT_TRUE(added->searchField()->hasFocus());
        // The same pointers in the same order: the tiles move between the arrangements and are not
        // built anew.
        EXPECT_EQ(added->tiles(), shown);
        EXPECT_TRUE(shown.front()->isVisible());
    }
}

// At twice the usual text, the shorter the sheet the less of its header stays: the
// picture first, then the introduction and the note, so that the first ready-made things
// show without scrolling.
TEST_F(AddSheetTest, AShortSheetDropsThePictureThenTheTaglineToShowReadyMadeThings) {
    auto added = sheet(noAssistant(), TextSize::accessibility2);
    added->show();
    using Parts = AddSheet::HeaderParts;
    std::vector<Parts> kept;
    // One sheet is shrunk step by step, so kept lists what stays of the header from the tallest
    // height to the shortest.
    for (const int height : {1600, 900, 760, 680, 600, 520, 440}) {
        SCOPED_TRACE(height);
        added->resize(added->width(), height);
        settle(20);
        const Parts parts = added->headerParts();
        kept.push_back(parts);
        // The picture shows only with the whole header, while the note stays until nothing but the
        // title is left.
        EXPECT_EQ(added->octave()->isVisible(), parts == Parts::whole);
        EXPECT_EQ(added->note()->isVisible(), parts != Parts::titleOnly);
        SuggestionTile* first = added->tiles().front();
        if (parts != Parts::titleOnly) {
            // visibleRegion() leaves out what the parents clip, so equality with rect() means the
            // whole tile is in view. The shortest header is exempt, as even that may leave too
            // little room.
            EXPECT_EQ(first->visibleRegion().boundingRect(), first->rect())
                << "the first ready-made thing is below the fold";
        }
    }
    EXPECT_EQ(kept.front(), Parts::whole);
    EXPECT_EQ(kept.back(), Parts::titleOnly);
    // Sorting relies on the values of HeaderParts rising from whole through withoutPicture to
    // titleOnly; reordering them would break this check.
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end())) << "a shorter sheet keeps no more";
    // A jump straight from whole to titleOnly would also be sorted, so the middle step is asked
    // for by itself.
    EXPECT_NE(std::find(kept.begin(), kept.end(), Parts::withoutPicture), kept.end());
}

TEST_F(AddSheetTest, TheHeaderShowsTheJugglingOctaveAndTheNoteGrowingWithTheText) {
    auto standard = sheet(noAssistant());
    auto larger = sheet(noAssistant(), TextSize::accessibility3);
    for (AddSheet* added : {standard.get(), larger.get()}) {
        EXPECT_TRUE(added->octave()->hasPicture());
        EXPECT_EQ(added->note()->label()->accessibleName().toStdString(),
                  englishTexts().phrases().text("add.note"));
    }
    // Only the width at standard text is fixed; at the larger size the picture just has to grow.
    EXPECT_EQ(standard->octave()->width(), 104);
    EXPECT_GT(larger->octave()->width(), standard->octave()->width());
}

TEST_F(AddSheetTest, HeadingsAreHeadingsAndLongTitlesAreCutAfterTwoLines) {
    auto added = sheet(noAssistant());
    showActive(*added);
    ASSERT_FALSE(added->headings().empty());
    // Asks what a screen reader would be told: the role must be a heading, not plain text, and the
    // name the one shown.
    QAccessibleInterface* heading =
        QAccessible::queryAccessibleInterface(added->headings().front());
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_EQ(heading->text(QAccessible::Name), added->headings().front()->name());

    const QFont font = environment().type().font(TextStyle::body);
    const QString long_ = QString("Check the smoke alarm in the hallway ").repeated(4);
    const QString cut = twoLineText(long_, font, 120);
    // One line break means two lines, and the ellipsis marks that the rest was dropped. The short
    // title below comes back untouched.
    EXPECT_EQ(cut.count('\n'), 1);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    EXPECT_EQ(twoLineText("Dentist", font, 120), "Dentist");
}

TEST_F(AddSheetTest, ATileShowsItsPictureElseTheKindsSymbolAndCutsItsTitleAfterTwoLines) {
    struct Case {
        std::optional<std::string> image;
        std::string title;
        bool picture;
        int lines;
    };
    // An image that cannot be found must fall back just as a missing one does. The last title is
    // too long for two lines at the width used below.
    const Case cases[] = {
        {"octave-jongle", "Dentist", true, 1},
        {"no-such-picture", "Dentist", false, 1},
        {std::nullopt, "Dentist", false, 1},
        {std::nullopt, QString("Check the smoke alarm in the hallway ").repeated(4).toStdString(),
         false, 2},
    };
    for (const Case& c : cases) {
        CatalogEntry entry;
        entry.id = "tile";
        entry.title = c.title;
        entry.category = catalog().front().category;
        entry.image = c.image;
        SuggestionTile tile(environment(), NORVALLE_RESOURCE_DIR, entry);
        // No layout sizes this tile, so it gets its height for a width of 180 by hand.
        tile.resize(180, tile.heightForWidth(180));
        SCOPED_TRACE(c.image.value_or("no picture") + ", " + c.title);
        EXPECT_EQ(tile.showsPicture(), c.picture);
        EXPECT_EQ(tile.shownTitle().count('\n') + 1, c.lines);
        // In these cases only the title that is too long takes two lines. One that fitted exactly
        // into two would need an expectation of its own.
        EXPECT_EQ(tile.shownTitle().endsWith(QChar(0x2026)), c.lines == 2);
        EXPECT_GE(tile.height(), 44);
        // The accessible name keeps the full title even where the shown one is cut.
        EXPECT_EQ(tile.accessibleName().toStdString(), c.title);
    }
}

TEST_F(AddSheetTest, TheCancelButtonAndTheFormsDoneDismiss) {
    auto added = sheet(noAssistant());
    showActive(*added);
    QTest::mouseClick(added->cancelButton(), Qt::LeftButton);
    // Dismissing only raises the fixture's counter here. The sheet itself stays, so the test goes
    // on with it and expects 2 after the form's button.
    EXPECT_EQ(dismissed, 1);
    type(*added, "Water the ficus");
    QTest::keyClick(added->searchField(), Qt::Key_Return);
    ASSERT_TRUE(added->form());
    QTest::mouseClick(added->form()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dismissed, 2);
}

} // namespace
} // namespace norvalle
