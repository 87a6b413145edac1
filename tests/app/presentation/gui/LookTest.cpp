// The live look, the widgets that follow it and the refresh that gathers change signals.
#include "app/presentation/gui/Look.hpp"

#include "app/presentation/gui/CoalescedRefresh.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "tests/app/presentation/TestApplication.hpp"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

namespace norvalle::testing {
namespace {

// Setting a scheme or type equal to the current one stays silent. The type is compared by what it
// holds, since each call to fromDesktop() builds a new one.
TEST(LookRule, TellsAChangeOnlyWhenAValueDiffers) {
    application();
    Look look(ColorScheme::light, TypeScale::fromDesktop(TextSize::large));
    int changes = 0;
    QObject::connect(&look, &Look::changed, [&] { ++changes; });
    look.setScheme(ColorScheme::light);
    look.setType(TypeScale::fromDesktop(TextSize::large));
    EXPECT_EQ(changes, 0);
    look.setScheme(ColorScheme::dark);
    EXPECT_EQ(look.scheme(), ColorScheme::dark);
    look.setType(TypeScale::fromDesktop(TextSize::accessibility1));
    EXPECT_EQ(look.type().size(), TextSize::accessibility1);
    EXPECT_EQ(changes, 2);
}

TEST(LookRule, EveryCopyOfAnEnvironmentReadsTheOneLookAtMostAtItsLargestSize) {
    application();
    ViewEnvironment environment;
    // The copy shares the look through its pointer, while largestSize belongs to the copy alone
    // and leaves the first environment uncapped.
    ViewEnvironment capped = environment;
    capped.largestSize = TextSize::accessibility2;
    environment.look->setScheme(ColorScheme::dark);
    environment.look->setType(TypeScale::fromDesktop(TextSize::accessibility5));
    EXPECT_EQ(capped.scheme(), ColorScheme::dark);
    EXPECT_EQ(capped.color(ColorTokens::canvas),
              tokenColor(ColorTokens::canvas, ColorScheme::dark));
    // The cap is an upper limit, not a fixed size: accessibility5 is read as accessibility2, but
    // small, further down, passes through unchanged.
    EXPECT_EQ(capped.type().size(), TextSize::accessibility2);
    EXPECT_EQ(environment.type().size(), TextSize::accessibility5);
    environment.look->setType(TypeScale::fromDesktop(TextSize::small));
    EXPECT_EQ(capped.type().size(), TextSize::small);
}

TEST(LookFollowingRule, AWidgetTakesTheLookAgainOnEachChangeAndStopsWithItsEnd) {
    application();
    ViewEnvironment environment;
    auto label = std::make_unique<QLabel>();
    // The form is laid out on the label so that one widget carries the font, the colour and the
    // row wrapping, and deleting it ends all three followers.
    auto* form = new QFormLayout(label.get());
    followFont(*label, environment, TextStyle::title, QFont::Bold);
    followTextColor(*label, environment,
                    [](const ViewEnvironment& e) { return e.color(ColorTokens::petrol); });
    followRowWrap(*label, *form, environment);
    // Following applies the look at once, so the starting font and wrapping can be read before any
    // change is told.
    const double largeSize = label->font().pointSizeF();
    EXPECT_EQ(label->font().weight(), QFont::Bold);
    EXPECT_EQ(form->rowWrapPolicy(), QFormLayout::DontWrapRows);

    environment.look->setType(TypeScale::fromDesktop(TextSize::accessibility3));
    environment.look->setScheme(ColorScheme::dark);
    EXPECT_GT(label->font().pointSizeF(), largeSize);
    EXPECT_EQ(label->font().pointSizeF(), environment.type().font(TextStyle::title).pointSizeF());
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              tokenColor(ColorTokens::petrol, ColorScheme::dark));
    EXPECT_EQ(form->rowWrapPolicy(), QFormLayout::WrapAllRows);

    // The look outlives the label here, so each follower's connection has to end with the widget
    // and not with the look.
    label.reset();
    environment.look->setScheme(ColorScheme::light); // no follower left to crash on
}

// Two plain objects serve as senders. Qt emits objectNameChanged only when the name really
// differs, so the tests give a sender a new name each time they want a signal.
struct CoalescedRefreshTest : ::testing::Test {
    void SetUp() override { application(); }

    QObject sender;
    QObject other;
    int refreshes = 0;
};

TEST_F(CoalescedRefreshTest, ManySignalsInOneTurnRefreshOnceOnTheNextTurn) {
    QObject owner;
    // The refresh belongs to its owner, which deletes it, so it is made with new and never deleted
    // here.
    auto* refresh = new CoalescedRefresh(owner, [this] { ++refreshes; });
    refresh->follow(sender, &QObject::objectNameChanged);
    refresh->follow(other, &QObject::objectNameChanged);
    sender.setObjectName("a");
    other.setObjectName("b");
    sender.setObjectName("c");
    // A direct request joins the refresh that the three signals already made due, so four causes
    // still lead to one run.
    refresh->request();
    EXPECT_EQ(refreshes, 0) << "not during the turn";
    EXPECT_TRUE(refresh->isDue());
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(refresh->isDue());

    other.setObjectName("d");
    QCoreApplication::processEvents();
    // A second pass through the events would reveal a refresh that was left queued or had queued
    // itself again.
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 2) << "a later turn refreshes again, once";
}

TEST_F(CoalescedRefreshTest, ARefreshRunAtOnceIsNotRunAgainOnItsTurn) {
    QObject owner;
    auto* refresh = new CoalescedRefresh(owner, [this] { ++refreshes; });
    refresh->runIfDue();
    EXPECT_EQ(refreshes, 0) << "nothing due";
    refresh->request();
    // Running at once also clears the due state, which is why the turn that follows finds nothing
    // to do.
    refresh->runIfDue();
    EXPECT_EQ(refreshes, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 1) << "its turn has nothing left to do";

    // One run is counted so far. runIfDue() makes it two, and the request after it makes three on
    // its turn: the earlier run must neither swallow that request nor let it run twice.
    refresh->request();
    refresh->runIfDue();
    refresh->request();
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 3) << "asked again after it ran: once more";
}

TEST_F(CoalescedRefreshTest, NoRefreshOnceTheOwnerIsGone) {
    auto owner = std::make_unique<QObject>();
    // A QPointer turns null when its object is deleted, so it can show that the refresh went with
    // its owner.
    QPointer<CoalescedRefresh> refresh = new CoalescedRefresh(*owner, [this] { ++refreshes; });
    refresh->follow(sender, &QObject::objectNameChanged);
    // One refresh is already due when the owner goes, and another signal comes afterwards; neither
    // may call the function.
    sender.setObjectName("a");
    owner.reset();
    EXPECT_TRUE(refresh.isNull());
    sender.setObjectName("b");
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 0);
}

} // namespace
} // namespace norvalle::testing
