/*
 * Checks the "1×" pill that marks one-time things, both as a picture set into a title's text and
 * as a live label. A picture is made in two steps: a key is built from the environment, the
 * category, whether it lies on a band and the pixel ratio, and drawn() then returns the picture
 * for that key, kept from before or newly made. Kept pictures are counted for the whole process,
 * so the tests compare the count before and after. Colours are judged by the most frequent opaque
 * pixel, since text and edges mix others in.
 */
#include "app/presentation/gui/OnceMark.hpp"

#include "app/presentation/gui/OnceLabel.hpp"
#include "app/presentation/gui/ThingTitle.hpp"
#include "tests/app/presentation/gui/GuiFixture.hpp"

#include <QGuiApplication>
#include <QPainter>

namespace norvalle::testing {
namespace {

class OnceMarkTest : public GuiFixture {
protected:
    // Id and category stay the same for every thing made here, so a difference between two titles
    // can come only from the schedule or the title text.
    static Tracker thing(Schedule schedule, std::string title = "Renew the passport") {
        Tracker tracker;
        tracker.id = "t-1";
        tracker.title = std::move(title);
        tracker.category = "papers";
        tracker.rule.schedule = std::move(schedule);
        return tracker;
    }

    // The colour most of the picture's opaque pixels have.
    static QColor dominant(const QImage& image) {
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Partly transparent pixels, such as those on a rounded edge or around the pill,
                // are left out of the count.
                if (pixel.alpha() == 255) {
                    ++counts[pixel.rgb()];
                }
            }
        }
        const auto most = std::ranges::max_element(
            counts, [](const auto& a, const auto& b) { return a.second < b.second; });
        // A picture without a single opaque pixel gives an invalid colour.
        return most == counts.end() ? QColor() : QColor(most->first);
    }
};

TEST_F(OnceMarkTest, OneTimeThingsShowThePillAfterTheTitleRepeatingOnesDoNot) {
    struct Case {
        const char* name;
        Schedule schedule;
        bool showsOnce;
    } cases[] = {
        {"once", Schedule::once(), true},
        {"anchor without renewal", Schedule::anchor("birth", DateDuration::make(1, 0, 0, 0), false),
         true},
        {"anchor that renews", Schedule::anchor("birth", DateDuration::make(1, 0, 0, 0), true),
         false},
        {"interval", Schedule::interval(DateDuration::make(0, 6, 0, 0)), false},
    };
    // The flag, the picture in the document and the tooltip have to agree. An anchor counts as
    // one-time only when its last argument, the renewal, is false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThingTitle title(environment(), thing(c.schedule));
        EXPECT_EQ(title.showsOnce(), c.showsOnce);
        EXPECT_EQ(holdsOnceMarkPicture(title.document()), c.showsOnce);
        EXPECT_EQ(title.toolTip(), c.showsOnce ? "Once only" : "");
    }
}

TEST_F(OnceMarkTest, TheTitleIsPlainTextAndThePillWrapsLikeAWord) {
    // The title looks like markup on purpose: read as HTML, it would lose its tags and come out as
    // "Tax & forms".
    ThingTitle title(environment(), thing(Schedule::once(), "<b>Tax</b> & forms"));
    // In plain text Qt gives an inline picture as the object replacement character, so this also
    // fixes its place: last, after one space.
    EXPECT_EQ(title.document().toPlainText(),
              QString("<b>Tax</b> & forms ") + QChar(QChar::ObjectReplacementCharacter));
    const int oneLine = title.heightForWidth(1000);
    const QFontMetricsF metrics(title.document().defaultFont());
    // Wide enough for the words and the space after them, with 2 pixels to make up for the
    // fraction the cast cuts off, but too narrow for the pill as well.
    const int justTheWords = static_cast<int>(metrics.horizontalAdvance("<b>Tax</b> & forms ")) + 2;
    EXPECT_GT(title.heightForWidth(justTheWords), oneLine) << "the pill goes to a second line";
}

TEST_F(OnceMarkTest, EachLookIsDrawnOnceAndKept) {
    // A growth of exactly two needs both keys to be new, so no test that runs earlier in the same
    // process may draw these two looks.
    const std::size_t before = OnceMark::keptCount();
    const auto light = OnceMark::key(environment(ColorScheme::light), "health", false, 1);
    const auto dark = OnceMark::key(environment(ColorScheme::dark), "health", false, 1);
    const auto first = OnceMark::drawn(light, environment().type());
    const auto again = OnceMark::drawn(light, environment().type());
    const auto inDark = OnceMark::drawn(dark, environment().type());
    ASSERT_TRUE(first && again && inDark);
    EXPECT_EQ(OnceMark::keptCount(), before + 2);
    // Equal cache keys mean that both images share the same pixel data, so the second request was
    // not drawn anew.
    EXPECT_EQ(first->image.cacheKey(), again->image.cacheKey());
    EXPECT_NE(first->image, inDark->image) << "light and dark are two pictures";
}

TEST_F(OnceMarkTest, ARecolouredCategoryGetsANewPicture) {
    const auto before = OnceMark::key(environment(), "car", false, 1);
    StampedMap<Category> categories;
    categories.insert_or_assign("car",
                                Stamped<Category>(Category{"car", std::nullopt, "paletteRose", 0},
                                                  "2025-03-01T08:00:00.000Z", "mac-a"));
    // The fixture's environments point to this one styles object, so those made after the refresh
    // see the new colour without being told.
    styles->refresh(categories);
    const auto after = OnceMark::key(environment(), "car", false, 1);
    // The key holds the colour itself, not just the category. A recoloured category therefore asks
    // for another picture, and the one kept in the old colour no longer matches.
    EXPECT_NE(before.color, after.color);
    EXPECT_EQ(after.color, environment().color(ColorTokens::paletteRose).rgba());
    const auto picture = OnceMark::drawn(after, environment().type());
    ASSERT_TRUE(picture);
    EXPECT_LE(
        colorDistance(dominant(picture->image), environment().color(ColorTokens::paletteRose)), 2);
}

TEST_F(OnceMarkTest, AnotherBaseFontAtTheSameSizeGetsANewPicture) {
    const ViewEnvironment sans = environment();
    QFont serifFont = QGuiApplication::font();
    serifFont.setFamily("DejaVu Serif");
    ViewEnvironment serif = sans;
    // The copied environment shares its look with the first, so it gets a look of its own;
    // changing the font in place would change both.
    serif.look = std::make_shared<Look>(ColorScheme::light, TypeScale(serifFont, TextSize::large));
    const auto inSans = OnceMark::drawn(OnceMark::key(sans, "home", false, 1), sans.type());
    const auto inSerif = OnceMark::drawn(OnceMark::key(serif, "home", false, 1), serif.type());
    ASSERT_TRUE(inSans && inSerif);
    EXPECT_NE(inSans->image, inSerif->image);
}

TEST_F(OnceMarkTest, ColoursSwapOnABandAndUnknownCategoriesTakeTheOtherStyle) {
    const ViewEnvironment env = environment();
    const auto normal = OnceMark::drawn(OnceMark::key(env, "health", false, 1), env.type());
    const auto onBand = OnceMark::drawn(OnceMark::key(env, "health", true, 1), env.type());
    ASSERT_TRUE(normal && onBand);
    // Off a band the pill is filled with the category's colour; on a band it is filled with
    // onColor, so that it stands out from the coloured ground.
    EXPECT_LE(colorDistance(dominant(normal->image), env.categoryColor("health")), 2);
    EXPECT_LE(colorDistance(dominant(onBand->image), env.color(ColorTokens::onColor)), 2);

    EXPECT_EQ(env.categoryColor("no-such-category"), env.categoryColor("other"));
    // With no categories at all, even "other" is missing, and the colour falls back one step
    // further, to slate.
    CategoryStyles bare({}, textsIn("en").phrases());
    ViewEnvironment withoutBuiltIns = env;
    withoutBuiltIns.styles = &bare;
    EXPECT_EQ(withoutBuiltIns.categoryColor("no-such-category"),
              env.color(ColorTokens::paletteSlate));
}

TEST_F(OnceMarkTest, IsCrispAtEveryRatio) {
    const ViewEnvironment env = environment();
    const QSizeF points = OnceMark::drawn(OnceMark::key(env, "home", false, 1), env.type())->size();
    for (double ratio : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const auto picture = OnceMark::drawn(OnceMark::key(env, "home", false, ratio), env.type());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->image.devicePixelRatio(), ratio);
        // Pixels are whole, so the width is rounded up after multiplying by the ratio. The size
        // read back in points can then be a fraction larger, hence the tolerance of 1 below.
        EXPECT_EQ(picture->image.width(), static_cast<int>(std::ceil(points.width() * ratio)));
        EXPECT_NEAR(picture->size().width(), points.width(), 1);
    }
}

TEST_F(OnceMarkTest, APictureThatCannotBeMadeShowsTheWordAndIsTriedAgain) {
    const ViewEnvironment env = environment();
    // A ratio no image can hold.
    const auto impossible = OnceMark::key(env, "home", false, 1e6);
    const std::size_t before = OnceMark::keptCount();
    // A failed drawing returns nothing and leaves nothing in the store, so the next request for
    // the key tries again instead of finding an empty picture.
    EXPECT_FALSE(OnceMark::drawn(impossible, env.type()));
    EXPECT_EQ(OnceMark::keptCount(), before);

    // The title is built at the same impossible ratio and has to put the characters "1×" where the
    // picture would stand, so a one-time thing stays marked.
    const auto document = makeTitleDocument({"Renew the passport", "home", true}, env,
                                            env.type().font(TextStyle::body), Qt::black, 1e6);
    EXPECT_FALSE(holdsOnceMarkPicture(*document));
    EXPECT_TRUE(document->toPlainText().endsWith(" 1×"));
}

TEST_F(OnceMarkTest, TheWidthFollowsThePillFontAtTheTextSize) {
    double previous = 0;
    for (TextSize size : {TextSize::large, TextSize::xxxLarge, TextSize::accessibility5}) {
        const ViewEnvironment env = environment(ColorScheme::light, size);
        const QFontMetricsF metrics(OnceMark::font(env.type()));
        const double width = OnceMark::width(env);
        // The 12 is the room beside the text, both sides together, and stays the same at every
        // text size; just the text grows.
        EXPECT_DOUBLE_EQ(width, metrics.horizontalAdvance("1×") + 12);
        EXPECT_GT(width, previous);
        previous = width;
        // The live pill takes that width, and the drawn one as much.
        OnceLabel label(env, "home", false);
        // A widget's hint is in whole pixels, so the width is rounded up, which keeps the text
        // from being cut.
        EXPECT_EQ(label.sizeHint().width(), static_cast<int>(std::ceil(width)));
        EXPECT_NEAR(
            OnceMark::drawn(OnceMark::key(env, "home", false, 1), env.type())->size().width(),
            width, 1);
    }
}

TEST_F(OnceMarkTest, TheLivePillIsNamedAndColouredLikeThePicture) {
    const ViewEnvironment env = environment(ColorScheme::dark);
    OnceLabel label(env, "health", false);
    EXPECT_EQ(label.toolTip(), "Once only");
    EXPECT_EQ(label.accessibleName(), "Once only");
    // On a transparent ground, pixels outside the pill are not opaque and dominant() skips them.
    // On the default white they would count and could outnumber the fill.
    const QImage image = render(label, Qt::transparent);
    EXPECT_LE(colorDistance(dominant(image), env.categoryColor("health")), 2);
}

} // namespace
} // namespace norvalle::testing
