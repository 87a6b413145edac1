// Renders the shared views into one sheet per look (light and dark, English and French,
// the standard and an accessibility text size) as PNG files in the build folder's
// gallery/, to be looked at, and checks a few telling pixels of each.

#include "app/presentation/BlockResource.hpp"
#include "app/presentation/gui/BookmarkRibbon.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/Chip.hpp"
#include "app/presentation/gui/EntryTitle.hpp"
#include "app/presentation/gui/FlowLayout.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/MarginNote.hpp"
#include "app/presentation/gui/NotebookMargin.hpp"
#include "app/presentation/gui/OnceLabel.hpp"
#include "app/presentation/gui/PlannedCloud.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/ThingTitle.hpp"
#include "tests/app/presentation/gui/GuiFixture.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace norvalle::testing {
namespace {

// Draws the shared views and the primary buttons once for each look, saves the pictures and
// compares chosen pixels with the look's colours. One test builds a whole sheet of views in a
// column; the two others build a small page of buttons, disabled or focused. Pictures have two
// image pixels for each widget pixel, so positions are found in widget coordinates and then
// doubled. The block drawing is loaded at the first call and kept for the whole run.
const BlockDrawing& blocks() {
    static const BlockDrawing drawing = loadBlockDrawing(NORVALLE_RESOURCE_DIR "/blocks.json");
    return drawing;
}

// The title serves as the id too, so titles must differ where ids have to.
Tracker thing(const char* title, Schedule schedule, const char* category) {
    Tracker tracker;
    tracker.id = title;
    tracker.title = title;
    tracker.category = category;
    tracker.rule.schedule = std::move(schedule);
    return tracker;
}

// The four bookmark ribbon looks side by side.
class RibbonStates : public QWidget {
public:
    // Four cells of 40 by 40, one for each pair of bookmarked and hovered.
    explicit RibbonStates(ColorScheme scheme) : scheme_(scheme) { setFixedSize(4 * 40, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        int index = 0;
        for (const bool bookmarked : {true, false}) {
            for (const bool hovered : {false, true}) {
                // The index grows with each ribbon, putting them at x = 10, 50, 90 and 130:
                // bookmarked, bookmarked and hovered, then the same two without the bookmark.
                paintRibbon(painter, QRectF(10 + 40 * index++, 4, 20, 28),
                            ribbonLook(bookmarked, hovered), scheme_);
            }
        }
    }

private:
    ColorScheme scheme_;
};

// Grid lines under a covering cloud (left) and a see-through one (right).
class CloudOverGrid : public QWidget {
public:
    // The scheme and the colour are copied, so painting does not need the environment again.
    CloudOverGrid(const ViewEnvironment& environment)
        : scheme_(environment.scheme()), color_(environment.categoryColor("health")) {
        setFixedSize(300, 60);
    }
    // Spans x 10 to 140 and y 10 to 50. The other cloud starts at x = 160, which leaves a gap of
    // bare grid between them; the pixel checks rely on both.
    static QRectF covering() { return {10, 10, 130, 40}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Lines one pixel high at y = 5, 15, 25 and so on to 55. They are painted before the
        // clouds, so that a cloud can hide them or let them through.
        for (int y = 5; y < height(); y += 10) {
            painter.fillRect(QRectF(0, y, width(), 1),
                             tokenColor(ColorTokens::agendaGrey, scheme_));
        }
        paintPlannedCloud(painter, covering(), blocks(), color_, true, scheme_);
        paintPlannedCloud(painter, QRectF(160, 10, 130, 40), blocks(), color_, false, scheme_);
    }

private:
    ColorScheme scheme_;
    QColor color_;
};

// Puts widgets side by side in a holder that becomes their parent and so owns them. The stretch at
// the end takes the spare width, which keeps the widgets together at the left.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets, int spacing = 8) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets) {
        widget->setParent(holder);
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return holder;
}

class GalleryTest : public GuiFixture, public ::testing::WithParamInterface<GalleryLook> {
protected:
    // The positions of the badges and the cloud in the sheet, for the pixel checks.
    QWidget* badge = nullptr;
    // Both pointers are set by sheet() and belong to the page it returns, so they are valid only
    // while that page lives.
    CloudOverGrid* cloud = nullptr;

    // Builds the column of views and hands the page to the caller; everything in it is owned
    // through Qt's parents. The environment should outlive the page, as the views are made from
    // it.
    std::unique_ptr<QWidget> sheet(const ViewEnvironment& env) {
        auto page = std::make_unique<QWidget>();
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, env.color(ColorTokens::paper));
        page->setPalette(palette);
        auto* column = new QVBoxLayout(page.get());
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);

        // Long enough to show how a title wraps: the sheet is 360 wide and loses 16 on each side,
        // leaving 328.
        auto* once = new ThingTitle(env, thing("Renew the passport before the summer holidays",
                                               Schedule::once(), "papers"));
        column->addWidget(once);
        column->addWidget(
            new ThingTitle(env, thing("Water the ficus",
                                      Schedule::interval(DateDuration::make(0, 0, 1, 0)), "home")));
        // The title holds characters that mean markup in rich text; they should show as written.
        column->addWidget(
            new EntryTitle(env, thing("Dentist <check-up> & cleaning", Schedule::once(), "health"),
                           std::string("Ana Martin")));

        auto* band = new QWidget;
        // A child widget shows its parent's background unless it is told to fill its own, so
        // without this the band's colour would not appear.
        band->setAutoFillBackground(true);
        QPalette bandPalette = band->palette();
        bandPalette.setColor(QPalette::Window, env.categoryColor("car"));
        band->setPalette(bandPalette);
        auto* bandRow = new QHBoxLayout(band);
        bandRow->setContentsMargins(6, 4, 6, 4);
        bandRow->addWidget(new OnceLabel(env, "car", true));
        column->addWidget(row(page.get(), {new OnceLabel(env, "car", false), band}));

        std::vector<QWidget*> badges;
        for (const char* id : {"health", "home", "car", "papers", "family", "other"}) {
            badges.push_back(new CategoryBadge(env, id, 30));
        }
        // The first badge is the one for "health"; the pixel check compares with that category's
        // colour, so the order of the list matters.
        badge = badges.front();
        auto* badgeRow = new QWidget(page.get());
        auto* badgeLayout = new QHBoxLayout(badgeRow);
        badgeLayout->setContentsMargins(0, 0, 0, 0);
        for (QWidget* widget : badges) {
            badgeLayout->addWidget(widget);
        }
        badgeLayout->addStretch();
        column->addWidget(badgeRow);

        auto* chips = new QWidget(page.get());
        // A flow layout, unlike the rows above, can carry chips that do not fit on to another
        // line.
        auto* flow = new FlowLayout(6, chips);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->addWidget(makeLateChip(env, CalendarDate::parse("2025-03-04")));
        flow->addWidget(makeCallChip(env));
        flow->addWidget(makeLateChip(env, CalendarDate::parse("2024-12-25")));
        column->addWidget(chips);

        column->addWidget(new RibbonStates(env.scheme()));
        for (auto arrow : {MarginNote::Arrow::left, MarginNote::Arrow::upLeading,
                           MarginNote::Arrow::downTrailing}) {
            auto* note = new MarginNote(env, "Drag me onto a day", arrow);
            note->setFixedWidth(300);
            column->addWidget(note);
        }

        // Given the same height as the cloud widget beside it.
        auto* margin = new NotebookMargin(env.scheme());
        margin->setFixedHeight(60);
        cloud = new CloudOverGrid(env);
        column->addWidget(row(page.get(), {margin, cloud}));

        auto* picture = new Illustration(NORVALLE_RESOURCE_DIR, "octave-lecture");
        picture->setFixedSize(120, 90);
        column->addWidget(picture);
        return page;
    }
};

TEST_P(GalleryTest, RendersEveryViewAndItsTellingPixels) {
    const GalleryLook& look = GetParam();
    // Fonts are registered before any view is made, so that text is measured and drawn with them.
    registerFonts(NORVALLE_RESOURCE_DIR);
    const ViewEnvironment env = environment(look.scheme, look.size, look.language);
    // Declared before the page, so it is destroyed after it.
    auto page = sheet(env);
    page->resize(page->sizeHint().expandedTo(QSize(360, 0)));
    // The height is asked for at the final width, because wrapping text grows taller as the width
    // shrinks. A layout whose height does not depend on its width answers -1, and the size hint is
    // used then.
    page->resize(360, page->heightForWidth(360) > 0 ? page->heightForWidth(360)
                                                    : page->sizeHint().height());
    // Showing the page and handling the events settles the layouts before positions are read and
    // the page is drawn.
    page->show();
    QApplication::processEvents();
    const double ratio = 2;
    // A page 360 wide gives an image 720 wide. With the ratio set on the image, painting still
    // uses widget coordinates.
    QImage image(page->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, so it is cleared before drawing.
    image.fill(Qt::transparent);
    page->render(&image);

    std::filesystem::create_directories(NORVALLE_GALLERY_DIR);
    const auto file = std::filesystem::path(NORVALLE_GALLERY_DIR) / ("views-" + look.name + ".png");
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));

    // pixelColor counts image pixels, hence the factor: the point (2, 2) is read at (4, 4), inside
    // the 16 wide margin where only paper shows.
    const auto pixel = [&](QPoint at) { return image.pixelColor(at * ratio); };
    EXPECT_LE(colorDistance(pixel({2, 2}), env.color(ColorTokens::paper)), 1);
    // Halfway across a badge made with size 30 and close to its bottom. The tolerance is wider
    // than for plain paper.
    const QPoint badgeAt = badge->mapTo(page.get(), QPoint(15, 27));
    EXPECT_LE(colorDistance(pixel(badgeAt), env.categoryColor("health")), 12);
    // Inside the covering cloud no grid line shows; beside it the line does.
    const QPoint under = cloud->mapTo(page.get(), QPoint(75, 25));
    // Both points lie at y = 25, where a grid line runs: x = 75 is the middle of the covering
    // cloud, x = 150 the middle of the gap between 140 and 160.
    const QPoint beside = cloud->mapTo(page.get(), QPoint(150, 25));
    EXPECT_GT(colorDistance(pixel(under), env.color(ColorTokens::agendaGrey)), 8);
    EXPECT_LE(colorDistance(pixel(beside), env.color(ColorTokens::agendaGrey)), 1);
}

// Draws the same button enabled and disabled on one page, so that both have the same window colour
// behind them.
TEST_P(GalleryTest, APrimaryButtonLooksDisabledWhileItCannotBePressed) {
    const GalleryLook& look = GetParam();
    registerFonts(NORVALLE_RESOURCE_DIR);
    const ViewEnvironment env = environment(look.scheme, look.size, look.language);
    QWidget page;
    applyLook(page, env);
    auto* line = new QHBoxLayout(&page);
    QPushButton* enabled = prominentButton(env, env.text("add.save"), &page);
    QPushButton* disabled = prominentButton(env, env.text("add.save"), &page);
    disabled->setEnabled(false);
    line->addWidget(enabled);
    line->addWidget(disabled);
    page.show();
    QApplication::processEvents();
    const QImage image = galleryPicture(page);
    // Each test has its own file name prefix, so the pictures of one look do not overwrite each
    // other.
    ASSERT_TRUE(saveGalleryPicture(image, NORVALLE_GALLERY_DIR, "primary-button-" + look.name));

    const QColor window = page.palette().color(QPalette::Window);
    // Reads the fill five pixels in from the left edge at half height, doubled for the picture's
    // scale.
    const auto fillOf = [&](QPushButton* button) {
        return image.pixelColor(button->mapTo(&page, QPoint(5, button->height() / 2)) * 2);
    };
    EXPECT_LE(colorDistance(fillOf(enabled), env.color(ColorTokens::accentFill)), 2);
    // The disabled fill is the faint veil over the window, far from the accent.
    const QColor veil = disabledFillColor(env);
    // Works out one colour channel of the veil as seen over the window: with an alpha of 0.25, 100
    // over 200 gives 25 + 150 = 175.
    const auto over = [&](int top, int under) {
        return static_cast<int>(std::lround(veil.alphaF() * top + (1 - veil.alphaF()) * under));
    };
    const QColor expected(over(veil.red(), window.red()), over(veil.green(), window.green()),
                          over(veil.blue(), window.blue()));
    EXPECT_LE(colorDistance(fillOf(disabled), expected), 2);
    // Guards against a disabled button that matches the veil only because the veil is itself close
    // to the accent.
    EXPECT_GT(colorDistance(fillOf(disabled), env.color(ColorTokens::accentFill)), 40);
}

TEST_P(GalleryTest, APrimaryButtonReachedWithTabShowsARingInsideItsEdge) {
    const GalleryLook& look = GetParam();
    registerFonts(NORVALLE_RESOURCE_DIR);
    const ViewEnvironment env = environment(look.scheme, look.size, look.language);
    QWidget page;
    applyLook(page, env);
    auto* line = new QHBoxLayout(&page);
    // Made first, because Tab goes through the buttons in the order they were created; one Tab
    // from here must reach the second button.
    auto* before = new QPushButton(env.text("add.cancel"), &page);
    QPushButton* focused = prominentButton(env, env.text("add.save"), &page);
    // Never gets the focus, so it also serves as the example without a ring.
    QPushButton* withSymbol = prominentButton(env, env.text("news.add"), &page, "plus");
    for (QPushButton* button : {before, focused, withSymbol})
        line->addWidget(button);
    page.show();
    // A widget has the keyboard focus only in the active window, so the test waits for that before
    // setting the focus and pressing Tab.
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    before->setFocus();
    QTest::keyClick(&page, Qt::Key_Tab);
    ASSERT_TRUE(focused->hasFocus());
    const QImage image = galleryPicture(page);
    ASSERT_TRUE(
        saveGalleryPicture(image, NORVALLE_GALLERY_DIR, "primary-button-focused-" + look.name));

    // Takes a distance from the button's left edge, at half height, and reads that place in the
    // doubled picture.
    const auto pixel = [&](QPushButton* button, int x) {
        return image.pixelColor(button->mapTo(&page, QPoint(x, button->height() / 2)) * 2);
    };
    const QColor accent = env.color(ColorTokens::accentFill);
    const QColor onAccent = env.color(ColorTokens::onAccentFill);
    // The ring lies two to four pixels inside the edge; the accent shows on both sides.
    EXPECT_LE(colorDistance(pixel(focused, 3), onAccent), 2);
    // At 1 the accent shows outside the ring and at 6 inside it; together with the check at 3 this
    // pins the ring's place.
    EXPECT_LE(colorDistance(pixel(focused, 1), accent), 2);
    EXPECT_LE(colorDistance(pixel(focused, 6), accent), 2);
    EXPECT_LE(colorDistance(pixel(withSymbol, 3), accent), 2) << "no ring without the focus";
    // The symbol is where the button drawn without it differs; it is drawn in the colour
    // drawn on the accent.
    const QImage symbolAndTitle = withSymbol->grab().toImage();
    // Only the icon changes between the two pictures of the button.
    withSymbol->setIcon(QIcon());
    const QImage titleOnly = withSymbol->grab().toImage();
    // Starts from the accent, so if no pixel differs the final check fails instead of passing by
    // default.
    QColor strongest = accent;
    for (int y = 0; y < symbolAndTitle.height(); ++y)
        for (int x = 0; x < symbolAndTitle.width(); ++x) {
            // Of the pixels that differ, the one nearest to the expected colour is kept. Smoothed
            // edges mix that colour with the accent, so an average would say little; the tolerance
            // of 16 allows for thin strokes.
            const QColor pixel = symbolAndTitle.pixelColor(x, y);
            if (pixel != titleOnly.pixelColor(x, y) &&
                colorDistance(pixel, onAccent) < colorDistance(strongest, onAccent))
                strongest = pixel;
        }
    EXPECT_LE(colorDistance(strongest, onAccent), 16) << strongest.name().toStdString();
}

// "light-en-large", "dark-fr-accessibility3".
std::string schemeLanguageAndSize(const GalleryLook& look) {
    // The text becomes part of the picture's file name, so two looks must not give the same one.
    return std::string(look.scheme == ColorScheme::dark ? "dark-" : "light-") + look.language +
           "-" + std::string(textSizeNames[static_cast<std::size_t>(look.size)]);
}

// Runs each of the three tests once for each look. GoogleTest takes only letters, digits and
// underscores in the names of such cases, while the look names contain hyphens.
INSTANTIATE_TEST_SUITE_P(Looks, GalleryTest,
                         ::testing::ValuesIn(sixGalleryLooks(schemeLanguageAndSize)),
                         underscoredName);

} // namespace
} // namespace norvalle::testing
