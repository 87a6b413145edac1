// Renders the views that read the model (a card row with its entry title and bookmark
// ribbons in their states, and the thing menu) light and dark, in French and English,
// at the standard and an accessibility size, as PNG files in the build folder's
// gallery/, and checks a few telling pixels.

#include "app/presentation/gui/Fonts.hpp"
#include "app/views/BookmarkButton.hpp"
#include "app/views/DoneConfirmation.hpp"
#include "app/views/EntryTitleFor.hpp"
#include "app/views/ThingMenu.hpp"
#include "tests/app/views/ThingViewsFixture.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ViewsGalleryTest : public ThingViewsFixture,
                         public ::testing::WithParamInterface<GalleryLook> {
protected:
    // The fixed or preferred size is applied first, since a widget that was never laid out has no
    // useful size to draw at.
    static QImage render(QWidget& widget, QColor background) {
        widget.adjustSize();
        return galleryPicture(widget, background, QWidget::DrawChildren);
    }
    // Returns void because ASSERT_TRUE needs it. A failed save leaves only this function, so the
    // caller still draws and checks the rest.
    static void save(const QImage& image, const std::string& name) {
        ASSERT_TRUE(saveGalleryPicture(image, NORVALLE_GALLERY_DIR, name));
    }
};

TEST_P(ViewsGalleryTest, RendersTheCardRowAndTheMenu) {
    const GalleryLook& look = GetParam();
    registerFonts(NORVALLE_RESOURCE_DIR);
    ViewEnvironment env = environment(look.size);
    env.look->setScheme(look.scheme);
    env.texts = &textsIn(look.language);

    Tracker dentist = appointment("t-dentist");
    dentist.contactId = "c-ana";
    views->names["c-ana"] = "Ana Martin";
    store(dentist);
    // The dentist is bookmarked and has a contact name, the ficus has neither, so the two cards
    // show both states side by side.
    views->toggleBookmark("t-dentist");
    store(task("t-ficus"));

    QWidget page;
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, env.color(ColorTokens::paper));
    page.setPalette(palette);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(16, 16, 16, 16);
    std::vector<BookmarkButton*> ribbons;
    for (const char* id : {"t-dentist", "t-ficus"}) {
        const Entry entry = *views->entry(id);
        auto* card = new QWidget(&page);
        auto* line = new QHBoxLayout(card);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(makeEntryTitle(*views, env, entry.tracker(), true), 1);
        // Two ribbons a card, active first, so the list holds the dentist's at 0 and 1 and the
        // ficus's at 2 and 3. The pixel checks below rely on this order.
        for (const bool active : {true, false}) {
            auto* ribbon = new BookmarkButton(*views, env, entry, true, 14, 20, active, card);
            ribbons.push_back(ribbon);
            line->addWidget(ribbon, 0, Qt::AlignTop);
        }
        column->addWidget(card);
    }
    page.setFixedWidth(420);
    // Shown before the checks because isVisible() is false for any child of a window that is not
    // shown, which would make the check on ribbons[3] pass for the wrong reason.
    page.show();
    const QImage cards = render(page, env.color(ColorTokens::paper));
    save(cards, "thing-views-" + look.name);

    // The bookmarked thing's active ribbon is coral; the other thing's empty one pale.
    const auto middleOf = [&](QWidget* widget) {
        // The picture has two pixels for each widget unit, hence the doubling: the point (107, 22)
        // on the page is read at pixel (214, 44).
        return cards.pixelColor(widget->mapTo(&page, QPoint(widget->width() / 2, 6)) * 2);
    };
    EXPECT_EQ(middleOf(ribbons[0]).rgb(), env.color(ColorTokens::coral).rgb());
    EXPECT_NE(middleOf(ribbons[2]).rgb(), env.color(ColorTokens::coral).rgb());
    // Differing from the paper as well proves that the empty ribbon is drawn at all.
    EXPECT_NE(middleOf(ribbons[2]).rgb(), env.color(ColorTokens::paper).rgb());
    EXPECT_FALSE(ribbons[3]->isVisible()) << "an inactive ribbon of an unmarked thing";

    QMessageBox* alert =
        openDoneConfirmation(&page, *views, env, views->entry("t-dentist")->tracker(), [] {});
    save(render(*alert, env.color(ColorTokens::paper)), "done-confirmation-" + look.name);
    alert->close();

    ThingMenu menu(*views, env, "t-dentist");
    menu.rebuild();
    const QImage menuImage = render(menu, Qt::white);
    save(menuImage, "thing-menu-" + look.name);
    // Six actions and one divider. The first text is compared through its phrase key, so the check
    // holds in either language.
    EXPECT_EQ(menu.actions().size(), 7);
    EXPECT_EQ(menu.actions()[0]->text().toStdString(), env.phrases().text("card.book"));
}

// Makes one test per look. The name function matters because GoogleTest accepts only letters,
// digits and underscores in the names of parameterised tests.
INSTANTIATE_TEST_SUITE_P(Looks, ViewsGalleryTest, ::testing::ValuesIn(galleryLooks()),
                         underscoredName);

} // namespace
} // namespace norvalle
