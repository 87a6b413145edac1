// The text size the desktop asks for: the mapping of the desktop's text scaling and font
// size to the text sizes, and the look following the portal's scaling and the
// application's font as they change.
#include "app/presentation/gui/DesktopTextSize.hpp"

#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/presentation/gui/Look.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "tests/app/presentation/PortalFixture.hpp"

#include <QGuiApplication>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace norvalle::testing {
namespace {

// Checks how a text scaling and a font become a text size, first through the plain functions, then
// through the live object that writes the result into a shared look. The table tests call the
// mapping directly; the portal tests put a fake portal on a test bus, let the object under test
// read it, and watch the look and a field that follows it. The portal's answers and announcements
// arrive through the event loop, so those checks wait, while what must hold at once is checked
// without waiting.
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString scalingKey = QStringLiteral("text-scaling-factor");

// Sizes are compared by name so that a failed check prints a readable word. The enum's value is
// the index into the name table, so the two must keep the same order.
std::string nameOf(TextSize size) {
    return std::string(textSizeNames[static_cast<std::size_t>(size)]);
}

// The steps are the body sizes relative to the standard 17: 1.25 lies nearest to 21/17 = 1.24,
// hence xxLarge, and 1.4 nearest to 23/17 = 1.35, hence xxxLarge. Positive values beyond either
// end take the end size; zero, negative, infinite and NaN values take the standard size.
TEST(TextSizeForScaling, PicksTheNearestSizeAndTheStandardOneForOddValues) {
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double scaling;
        TextSize size;
    } cases[] = {
        {1.0, TextSize::large},          {0.98, TextSize::large},
        {1.05, TextSize::large},         {0.9, TextSize::small},
        {1.1, TextSize::xLarge},         {1.25, TextSize::xxLarge}, // GNOME's large text
        {1.4, TextSize::xxxLarge},       {1.5, TextSize::accessibility1},
        {2.0, TextSize::accessibility2}, {2.4, TextSize::accessibility3},
        {3.0, TextSize::accessibility5}, {1e9, TextSize::accessibility5},
        {0.5, TextSize::xSmall},         {1e-9, TextSize::xSmall},
        {0.0, TextSize::large},          {-1.5, TextSize::large},
        {std::nan(""), TextSize::large}, {infinity, TextSize::large},
        {-infinity, TextSize::large},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameOf(textSizeForScaling(c.scaling)), nameOf(c.size)) << c.scaling;
}

// The family is fixed so that the type scale tests can check that it survives scaling.
QFont fontOf(double points) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

// The desktop's font with the portal's scaling, or alone: the text size, and the body's
// size in points, never scaled twice and never past the largest size.
TEST(DesktopTypeScale, TakesThePortalsScalingOrElseTheFontsSize) {
    // Qt needs its application object before fonts are used.
    application();
    const struct {
        const char* label;
        double fontPoints;
        std::optional<double> scaling;
        TextSize size;
        double bodyPoints;
    } cases[] = {
        {"the usual font", 10, std::nullopt, TextSize::large, 10},
        {"a large font", 14, std::nullopt, TextSize::xxxLarge, 10 * 23.0 / 17},
        {"a font twice the usual", 20, std::nullopt, TextSize::accessibility2, 10 * 33.0 / 17},
        {"a small font", 9, std::nullopt, TextSize::small, 10 * 15.0 / 17},
        {"a huge font", 400, std::nullopt, TextSize::accessibility5, 10 * 53.0 / 17},
        {"GNOME's large text", 11, 1.25, TextSize::xxLarge, 11 * 21.0 / 17},
        {"no scaling", 11, 1.0, TextSize::large, 11},
        {"a huge scaling", 11, 1e9, TextSize::accessibility5, 11 * 53.0 / 17},
        {"a scaling of 0", 11, 0.0, TextSize::xLarge, 10 * 19.0 / 17},
        {"a negative scaling", 11, -2.0, TextSize::xLarge, 10 * 19.0 / 17},
        {"a scaling that is no number", 11, std::nan(""), TextSize::xLarge, 10 * 19.0 / 17},
    };
    // With a usable scaling, the scaling alone picks the size and the font's points are the base:
    // 11 points at 1.25 give 11 × 21/17 = 13.6. Without one, or with 0, a negative or NaN, the
    // font's points over the usual 10 act as the scaling and the base is 10: 11 points count as
    // 1.1, so xLarge and 10 × 19/17 = 11.2. Scaling from 11 there would count the larger font
    // twice.
    for (const auto& c : cases) {
        const TypeScale type = desktopTypeScale(fontOf(c.fontPoints), c.scaling);
        EXPECT_EQ(nameOf(type.size()), nameOf(c.size)) << c.label;
        EXPECT_NEAR(type.pointSize(TextStyle::body), c.bodyPoints, 0.01) << c.label;
        EXPECT_EQ(type.font(TextStyle::body).family(), "DejaVu Sans") << c.label;
    }
}

// A font set in pixels reports a point size of -1, so its points must be worked out from the
// pixels: 15 points over the usual 10 is 1.5, which is accessibility1.
TEST(DesktopTypeScale, ReadsAFontSizedInPixels) {
    application();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20); // 15 points at 96 dots an inch
    EXPECT_EQ(nameOf(desktopTypeScale(font, std::nullopt).size()),
              nameOf(TextSize::accessibility1));
}

// The type is checked strictly: a number of another type or a text that reads as a number gives no
// scaling instead of being converted. A double is found bare as well as inside two layers of
// wrapping.
TEST(DesktopTextSize, ReadsOnlyADoubleAsTheScaling) {
    const struct {
        const char* label;
        QVariant value;
        std::optional<double> scaling;
    } cases[] = {
        {"a double", QVariant(1.5), 1.5},
        {"wrapped as Read wraps it", wrapped(wrapped(1.25)), 1.25},
        {"an unsigned number", wrapped(2u), std::nullopt},
        {"a text", wrapped(QStringLiteral("1.5")), std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopTextSize::textScalingOf(c.value), c.scaling) << c.label;
}

class DesktopTextSizeOnPortal : public PortalTest {
protected:
    // The look at the application's font alone, as without a portal.
    static TextSize fontsSize() {
        // Read afresh at each call, so that it holds for whatever font the application has at that
        // moment.
        return desktopTypeScale(QGuiApplication::font(), std::nullopt).size();
    }

    ViewEnvironment environment;
};

TEST_F(DesktopTextSizeOnPortal, ThePortalsScalingAndItsChangesReachTheLookAndTheFields) {
    // The portal must be up before the object under test is made, so that its first question finds
    // an answer.
    FakePortal portal(interfaceGroup, scalingKey, 2.0);
    startPortal(portal);
    QLineEdit field;
    followFont(field, environment, TextStyle::body);
    DesktopTextSize textSize(*environment.look, *clientConnection_);
    // No event has been handled since construction, so the portal's answer cannot have arrived
    // yet.
    EXPECT_EQ(nameOf(environment.look->type().size()), nameOf(fontsSize()))
        << "the font's size until the portal answers";
    // Taken before the first wait, while the field still has the font's own size.
    const int usualHeight = field.sizeHint().height();

    ASSERT_TRUE(
        waitUntil([&] { return environment.look->type().size() == TextSize::accessibility2; }));
    EXPECT_EQ(field.font(), environment.type().font(TextStyle::body));
    EXPECT_GT(field.sizeHint().height(), usualHeight) << "the field grows with its text";

    // Another key of the same group is announced first; the look must still end at the size for
    // 1.25.
    announce(interfaceGroup, "cursor-size", 48);
    announce(interfaceGroup, scalingKey, 1.25);
    ASSERT_TRUE(waitUntil([&] { return environment.look->type().size() == TextSize::xxLarge; }));
    EXPECT_EQ(field.font(), environment.type().font(TextStyle::body));

    announce(interfaceGroup, scalingKey, 0.0);
    ASSERT_TRUE(waitUntil([&] { return environment.look->type().size() == fontsSize(); }))
        << "a scaling of 0 is no scaling: the font's size holds";
}

TEST_F(DesktopTextSizeOnPortal, KeepsTheFontsSizeWhenThePortalHasNoScaling) {
    FakePortal portal(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                      1u);
    startPortal(portal);
    // A size set beforehand shows that construction itself replaces it with the font's.
    environment.look->setType(TypeScale::fromDesktop(TextSize::xSmall));
    DesktopTextSize textSize(*environment.look, *clientConnection_);
    int changes = 0;
    // Connected after construction, so that only later changes count. The wait is expected to run
    // its full 300 ms without one.
    QObject::connect(environment.look.get(), &Look::changed, [&] { ++changes; });
    EXPECT_FALSE(waitUntil([&] { return changes > 0; }, 300));
    EXPECT_EQ(nameOf(environment.look->type().size()), nameOf(fontsSize()));
    EXPECT_EQ(textSize.textScaling(), std::nullopt);
}

TEST_F(DesktopTextSizeOnPortal, FollowsTheApplicationsFont) {
    const QFont desktop = QGuiApplication::font();
    DesktopTextSize textSize(*environment.look, *clientConnection_);
    // No wait follows: the look must have changed by the time setFont returns. 20 points over the
    // usual 10 is 2.0, hence accessibility2.
    QGuiApplication::setFont(fontOf(20));
    EXPECT_EQ(nameOf(environment.look->type().size()), nameOf(TextSize::accessibility2));
    // The font belongs to the whole process, so it is put back for the tests that follow. The
    // check above is an EXPECT, which does not leave the test early.
    QGuiApplication::setFont(desktop);
    EXPECT_EQ(nameOf(environment.look->type().size()), nameOf(fontsSize()));
}

} // namespace
} // namespace norvalle::testing
