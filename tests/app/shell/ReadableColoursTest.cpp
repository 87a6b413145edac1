// The colours of links, of the chosen sidebar row, of the secondary text and of the
// focus ring, read off the drawn pixels in the light and the dark look: text at least 4.5 times as
// bright or dark as what lies behind it, the ring at least 3 times against the accent it is drawn
// on.

#include "app/model/AppModel.hpp"
#include "app/pile/EmptyPile.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/shell/AboutPanel.hpp"
#include "app/shell/Sidebar.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/DrawnContrast.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A drawn colour and the colour it lies on.
struct Measured {
    QColor drawn;
    QColor behind;
};

// Drawn at twice the size, so that the strokes of small text have whole pixels.
constexpr int scale = 2;

QImage drawn(QWidget& window) {
    return galleryPicture(window, Qt::black);
}

void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A rich-text label's link alone: the label drawn once as it is, to read its
// background, then with its other text in that background's colour, so that only the
// link stands out.
Measured linkOf(QLabel& label, QWidget& window) {
    const QRect area = galleryArea(label, window);
    const QColor behind = mostCommonColor(drawn(window), area);
    QPalette hiding = label.palette();
    hiding.setColor(QPalette::WindowText, behind);
    label.setPalette(hiding);
    return {strongestAgainst(drawn(window), area, behind), behind};
}

// The grey pixel of the region that stands out most from `behind`: the core of the
// words, where a link beside them is in a colour.
QColor strongestGrey(const QImage& image, const QRect& region, const QColor& behind) {
    QColor strongest = behind;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int chroma = std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                               std::min({pixel.red(), pixel.green(), pixel.blue()});
            if (chroma <= 24 && contrastRatio(pixel, behind) > contrastRatio(strongest, behind))
                strongest = pixel;
        }
    return strongest;
}

class ReadableColoursTest : public ShellViewFixture {
public:
    // A yearly thing, so that the empty pile speaks to someone who has things.
    void addThing() {
        NewTracker thing;
        thing.title = "Boiler service";
        thing.category = "home";
        thing.rule.schedule = Schedule::interval(DateDuration::make(1, 0, 0, 0));
        thing.lastDone = CalendarDate::parse("2025-03-01");
        model->addThing(thing, std::nullopt, {});
    }

    Measured sidebarChosenRow(const ViewEnvironment& env) {
        QWidget window;
        applyLook(window, env);
        auto* sidebar = new Sidebar(*model, env, NORVALLE_RESOURCE_DIR, &window);
        window.resize(260, 400);
        sidebar->resize(window.size());
        showActive(window);
        QListWidget* list = sidebar->list();
        const QRect row = list->visualItemRect(list->selectedItems().front());
        const QRect area(list->viewport()->mapTo(&window, row.topLeft()) * scale,
                         row.size() * scale);
        const QImage image = drawn(window);
        const QColor behind = mostCommonColor(image, area);
        return {strongestAgainst(image, area, behind), behind};
    }

    // The empty pile over the side panel's cream, the link or the words of its note.
    Measured emptyPileNote(const ViewEnvironment& env, bool link) {
        addThing();
        QWidget window;
        applyLook(window, env);
        QPalette panel = window.palette();
        panel.setColor(QPalette::Window, env.color(ColorTokens::cream));
        window.setPalette(panel);
        auto* column = new QVBoxLayout(&window);
        auto* page = new EmptyPile(*model, env, NORVALLE_RESOURCE_DIR, nullptr, &window);
        column->addWidget(page);
        window.resize(340, 600);
        window.show();
        QCoreApplication::processEvents();
        QLabel* note = page->note();
        EXPECT_TRUE(note);
        if (!note)
            return {};
        if (link)
            return linkOf(*note, window);
        const QImage image = drawn(window);
        const QRect area = galleryArea(*note, window);
        const QColor behind = mostCommonColor(image, area);
        return {strongestGrey(image, area, behind), behind};
    }
    Measured emptyPileLink(const ViewEnvironment& env) { return emptyPileNote(env, true); }
    Measured emptyPileWords(const ViewEnvironment& env) { return emptyPileNote(env, false); }

    Measured aboutCreditsLink(const ViewEnvironment& env) {
        AboutPanel about(env, NORVALLE_RESOURCE_DIR, "1.0", nullptr);
        about.show();
        QCoreApplication::processEvents();
        return linkOf(*about.credits(), about);
    }

    // The credits' words, grey where the link is the accent.
    Measured aboutCreditsWords(const ViewEnvironment& env) {
        AboutPanel about(env, NORVALLE_RESOURCE_DIR, "1.0", nullptr);
        about.show();
        QCoreApplication::processEvents();
        const QImage image = drawn(about);
        const QRect area = galleryArea(*about.credits(), about);
        const QColor behind = mostCommonColor(image, area);
        return {strongestGrey(image, area, behind), behind};
    }

    // The button reached with Tab, drawn with its focus and without: the ring is where
    // the two differ, the accent where they agree.
    Measured focusRing(const ViewEnvironment& env) {
        QWidget window;
        applyLook(window, env);
        auto* row = new QHBoxLayout(&window);
        auto* before = new QPushButton("before", &window);
        QPushButton* button = prominentButton(env, env.text("add.save"), &window);
        row->addWidget(before);
        row->addWidget(button);
        showActive(window);
        before->setFocus();
        QTest::keyClick(&window, Qt::Key_Tab);
        EXPECT_TRUE(button->hasFocus());
        const QRect area = galleryArea(*button, window);
        const QImage focused = drawn(window);
        before->setFocus();
        const QImage unfocused = drawn(window);
        const QColor fill = mostCommonColor(unfocused, area);
        QColor ring = fill;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y) &&
                    contrastRatio(focused.pixelColor(x, y), fill) > contrastRatio(ring, fill))
                    ring = focused.pixelColor(x, y);
        return {ring, fill};
    }
};

TEST_F(ReadableColoursTest, LinksTheChosenRowAndTheFocusRingStandOutInBothLooks) {
    const struct {
        const char* what;
        double least;
        std::function<Measured(ReadableColoursTest&, const ViewEnvironment&)> measure;
    } cases[] = {
        {"the chosen sidebar row", 4.5, &ReadableColoursTest::sidebarChosenRow},
        {"the empty pile's product link", 4.5, &ReadableColoursTest::emptyPileLink},
        {"the empty pile's secondary words", 4.5, &ReadableColoursTest::emptyPileWords},
        {"the About credits' link", 4.5, &ReadableColoursTest::aboutCreditsLink},
        {"the About credits' secondary words", 4.5, &ReadableColoursTest::aboutCreditsWords},
        {"the focus ring on the accent", 3.0, &ReadableColoursTest::focusRing},
    };
    for (const auto& c : cases)
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const Measured measured = c.measure(*this, environment(scheme));
            const std::string look = scheme == ColorScheme::dark ? "dark" : "light";
            ASSERT_TRUE(measured.drawn.isValid()) << c.what << ", " << look;
            EXPECT_GE(contrastRatio(measured.drawn, measured.behind), c.least)
                << c.what << ", " << look << ": " << measured.drawn.name().toStdString() << " on "
                << measured.behind.name().toStdString();
        }
}

} // namespace
} // namespace norvalle
