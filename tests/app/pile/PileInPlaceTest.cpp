// The side panel follows a person's first changes of the book in place: a first thing
// added to an empty book, taken back with Undo and brought back with Redo, in each view
// and across changes of view. After every step the panel must draw exactly what a panel
// made anew in that state draws. The pictures of the steps go to the gallery.

#include "app/backup/BackupOfferCard.hpp"
#include "app/backup/ReturningUserBlock.hpp"
#include "app/editor/ThingFormState.hpp"
#include "app/pile/EmptyPile.hpp"
#include "app/pile/PilePanel.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/pile/PileFixture.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

constexpr QSize panelSize{340, 800};
constexpr PanelView everyView[] = {PanelView::toPlace, PanelView::planned, PanelView::estimated,
                                   PanelView::done};

class PileInPlaceTest : public PileFixture, public ::testing::WithParamInterface<GalleryLook> {
protected:
    ViewEnvironment env;
    std::unique_ptr<QWidget> window;
    PilePanel* panel = nullptr;
    const FormRules rules = FormRules::load(NORVALLE_RESOURCE_DIR);

    void SetUp() override {
        PileFixture::SetUp();
        env = environmentIn(GetParam());
        window = std::make_unique<QWidget>();
        panel = makePanel(*window);
    }

    PilePanel* makePanel(QWidget& parent) {
        // With the backup screens' offer card and returning-user block, as the program.
        PileListView::Parts list{
            NORVALLE_RESOURCE_DIR,
            [this](QWidget* cardParent) { return new BackupOfferCard(*model, env, cardParent); },
            [this](QWidget* blockParent) {
                return new ReturningUserBlock(*model, env, blockParent);
            }};
        auto* made = new PilePanel(*model, env, clock, {std::move(list)}, &parent);
        parent.resize(panelSize);
        made->resize(panelSize);
        parent.show();
        settle(*made);
        return made;
    }

    static void settle(PilePanel& shown) {
        for (int turn = 0; turn < 3; ++turn) {
            QApplication::processEvents();
            shown.refreshNow();
        }
    }

    static QImage picture(PilePanel& shown) {
        settle(shown);
        // The focus ring follows the keyboard, which moves between the two panels.
        shown.clearFocus();
        return galleryPicture(shown);
    }

    // The panel made anew in the model's present state, as a person would see it at once.
    QImage freshPicture() {
        QWidget other;
        return picture(*makePanel(other));
    }

    // The kept panel, drawn after the step, is the fresh panel's picture pixel for pixel.
    void expectDrawnInPlace(const std::string& step) {
        const std::string name = "pile-first-week-" + step + "-" + GetParam().name;
        const QImage kept = picture(*panel);
        saveGalleryPicture(kept, NORVALLE_GALLERY_DIR, name);
        const QImage fresh = freshPicture();
        if (kept != fresh) {
            saveGalleryPicture(fresh, NORVALLE_GALLERY_DIR, name + "-expected");
            ADD_FAILURE() << step << ": the kept panel draws otherwise than a new one (see " << name
                          << ".png and " << name << "-expected.png)";
        }
    }

    void show(PanelView view) {
        session().setPanelView(view);
        settle(*panel);
    }

    // As the new-thing sheet adds a typed title with the form's first answers.
    void addFirstThing() {
        ThingFormState form(*model, *env.texts, rules,
                            ThingFormState::Origin::newThing(std::nullopt, "Water the plants",
                                                             std::nullopt, std::nullopt));
        form.open();
        form.save();
        settle(*panel);
    }
};

TEST_P(PileInPlaceTest, AFirstThingItsUndoAndRedoRedrawTheShownViewInPlace) {
    ASSERT_TRUE(panel->list().emptyPile()) << "an empty book shows the empty pile";
    for (PanelView shown : everyView) {
        const std::string view(textOf(shown));
        show(shown);
        expectDrawnInPlace(view + "-empty");

        // The to-place view keeps its empty page through the steps: it is updated, not
        // made again.
        const EmptyPile* page = panel->list().emptyPile();
        addFirstThing();
        expectDrawnInPlace(view + "-added");
        EXPECT_EQ(panel->list().emptyPile(), page);
        for (PanelView other : everyView) {
            show(other);
            show(shown);
        }
        expectDrawnInPlace(view + "-added-after-other-views");

        page = panel->list().emptyPile();
        ASSERT_TRUE(undo.undo());
        settle(*panel);
        expectDrawnInPlace(view + "-undone");
        EXPECT_EQ(panel->list().emptyPile(), page);
        ASSERT_TRUE(undo.redo());
        settle(*panel);
        expectDrawnInPlace(view + "-redone");
        EXPECT_EQ(panel->list().emptyPile(), page);

        ASSERT_TRUE(undo.undo()) << "back to an empty book for the next view";
        settle(*panel);
        ASSERT_TRUE(model->listing()->entries.empty());
    }
}

TEST_P(PileInPlaceTest, SyncStartedOnAnEmptyBookTakesTheReturningBlockAwayInPlace) {
    EmptyPile* empty = panel->list().emptyPile();
    ASSERT_TRUE(empty && empty->returningUserBlock()) << "a new user on an empty book";
    syncChanges.driver->setPhase(SyncPhase::on);
    settle(*panel);
    EXPECT_EQ(panel->list().emptyPile(), empty);
    EXPECT_FALSE(empty->returningUserBlock());
    expectDrawnInPlace("toPlace-syncing");
}

INSTANTIATE_TEST_SUITE_P(Looks, PileInPlaceTest, ::testing::ValuesIn(pileGalleryLooks()),
                         underscoredName);

} // namespace
} // namespace norvalle
