// The "Done?" question in every gallery look: as wide as its texts ask (its title whole
// in the desktop's title bar, where the program's name follows it, and its sentence on a
// few lines), drawn in the look's colours, and following a change of look while open.
// Pictures in the build folder's gallery/.

#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/QuestionBox.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/views/DoneConfirmation.hpp"
#include "tests/app/views/ThingViewsFixture.hpp"
#include "tests/support/DrawnContrast.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class DoneQuestion : public ThingViewsFixture {
protected:
    void SetUp() override {
        ThingViewsFixture::SetUp();
        registerFonts(NORVALLE_RESOURCE_DIR);
        shownName = QGuiApplication::applicationDisplayName();
        // The program names itself so; the title bar shows the name after the title.
        QGuiApplication::setApplicationDisplayName("Norvalle");
        store(ActionFixture::thing("t-plants", "Water the plants on the balcony",
                                   Schedule::interval(DateDuration::make(0, 0, 7, 0))));
    }
    void TearDown() override {
        QGuiApplication::setApplicationDisplayName(shownName);
        ThingViewsFixture::TearDown();
    }

    ViewEnvironment lookEnvironment(const GalleryLook& look) const {
        ViewEnvironment env = environment(look.size);
        env.look->setScheme(look.scheme);
        env.texts = &textsIn(look.language);
        return env;
    }

    QuestionBox* ask(const ViewEnvironment& env) {
        auto* box = dynamic_cast<QuestionBox*>(
            openDoneConfirmation(&card, *views, env, views->entry("t-plants")->tracker(), [] {}));
        QCoreApplication::processEvents();
        return box;
    }

    // The number of lines a label's text takes at its width.
    static int linesOf(const QLabel& label) {
        return label.height() / QFontMetrics(label.font()).lineSpacing();
    }

    // The box as it is drawn, and its ground and strongest ink around the message.
    struct Drawn {
        QImage picture;
        QColor ground;
        QColor ink;
    };
    static Drawn draw(QuestionBox& box) {
        Drawn drawn{galleryPicture(box), {}, {}};
        const QRect message(box.messageLabel()->mapTo(&box, QPoint()) * 2,
                            box.messageLabel()->size() * 2);
        drawn.ground = mostCommonColor(drawn.picture, message);
        drawn.ink = strongestAgainst(drawn.picture, message, drawn.ground);
        return drawn;
    }

    // The application comes before the question's parent.
    QGuiApplication& app = testing::application();
    QWidget card;
    QString shownName;
};

class DoneQuestionTest : public DoneQuestion, public ::testing::WithParamInterface<GalleryLook> {};

TEST_P(DoneQuestionTest, TheBoxIsSizedForItsTextsAndDrawnInTheLook) {
    const GalleryLook& look = GetParam();
    const ViewEnvironment env = lookEnvironment(look);
    QuestionBox* box = ask(env);
    ASSERT_TRUE(box && box->isVisible());
    ASSERT_TRUE(box->titleLabel() && box->messageLabel());

    // The title bar shows "Done? — Norvalle" whole beside the window manager's buttons.
    const QString barTitle = box->windowTitle() + QString::fromUtf8(" \u2014 Norvalle");
    QFont barFont = QApplication::font();
    barFont.setBold(true);
    EXPECT_GT(box->titleBarWidth(), QFontMetrics(barFont).horizontalAdvance(barTitle))
        << "the bar's title carries the program's name";
    EXPECT_GE(box->width(), box->titleBarWidth()) << "the title bar elides the title";

    // The title stands whole on one line; the sentence takes a few lines, not a column.
    const QLabel& title = *box->titleLabel();
    EXPECT_GE(title.width(), QFontMetrics(title.font()).horizontalAdvance(title.text()));
    EXPECT_EQ(linesOf(title), 1) << title.text().toStdString();
    const QLabel& message = *box->messageLabel();
    EXPECT_LE(linesOf(message), 3) << box->message().toStdString();
    // Whole within the box's margins, at a height that holds all its lines.
    const QRect messagePlace(message.mapTo(box, QPoint()), message.size());
    EXPECT_LE(messagePlace.right(), box->width() - 1 - box->layout()->contentsMargins().right());
    EXPECT_GE(message.height(), message.heightForWidth(message.width()));
    EXPECT_EQ(box->messageLabel()->font().pointSizeF(),
              env.type().font(TextStyle::body).pointSizeF());

    // Drawn on the look's window colour, the sentence in its primary text colour.
    const Drawn drawn = draw(*box);
    ASSERT_TRUE(
        saveGalleryPicture(drawn.picture, NORVALLE_GALLERY_DIR, "done-question-" + look.name));
    EXPECT_EQ(drawn.ground.rgb(), lookPalette(env, {}).color(QPalette::Window).rgb());
    EXPECT_GT(contrastRatio(drawn.ink, drawn.ground), 10);
    const bool dark = look.scheme == ColorScheme::dark;
    EXPECT_EQ(drawn.ground.lightness() < 128, dark);
    box->close();
}

// Open in the light at the standard size, the question follows the look to the dark and
// an accessibility size: it is drawn again in the dark and widened for the larger text.
TEST_F(DoneQuestion, AnOpenQuestionFollowsAChangeOfLook) {
    const ViewEnvironment env = lookEnvironment(galleryLooks().front());
    QuestionBox* box = ask(env);
    ASSERT_TRUE(box);
    const int standardWidth = box->width();
    EXPECT_GT(draw(*box).ground.lightness(), 200);

    env.look->setScheme(ColorScheme::dark);
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility1));
    QCoreApplication::processEvents();
    const Drawn drawn = draw(*box);
    EXPECT_LT(drawn.ground.lightness(), 60);
    EXPECT_GT(drawn.ink.lightness(), 200);
    EXPECT_GT(box->width(), standardWidth);
    EXPECT_LE(linesOf(*box->messageLabel()), 3);
    EXPECT_EQ(box->messageLabel()->font().pointSizeF(),
              env.type().font(TextStyle::body).pointSizeF());
    box->close();
}

INSTANTIATE_TEST_SUITE_P(Looks, DoneQuestionTest, ::testing::ValuesIn(galleryLooks()),
                         underscoredName);

} // namespace
} // namespace norvalle
