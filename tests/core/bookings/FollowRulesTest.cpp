/*
 * Checks the two rules that decide what to do when a planner entry and its calendar entry differ:
 * one for a booking and its event, one for an event and its copy. Each rule is a plain function
 * from an input (today, both sides, the last agreement, and whether the calendar can be read) to
 * an action and the agreement to store next. The cases sit in tables that one loop runs through,
 * and the expected agreement is compared too, because it is the input of the next decision. The
 * last tests fix the JSON form of inputs and decisions.
 */
#include "core/base/CoreError.hpp"
#include "core/bookings/BookingFollow.hpp"
#include "core/bookings/BookingFollowJSON.hpp"
#include "core/bookings/CopyFollow.hpp"
#include "core/bookings/CopyFollowJSON.hpp"
#include "tests/core/bookings/FollowFixtures.hpp"
#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using BookingFollow::Agreement;
using BookingFollow::Moment;
using std::nullopt;

using namespace followFixtures;

// Stamps for the case where both sides changed. Planner entries are early unless a case says
// otherwise, so a calendar entry stamped late is the newer one.
const char* const early = "2024-05-01T07:00:00.000Z";
const char* const late = "2024-05-09T07:00:00.000Z";

// Today is 2024-05-10; bookings were made on 2024-05-01.
namespace bookingRule {

using BookingFollow::Action;
using BookingFollow::Booking;
using BookingFollow::decide;
using BookingFollow::Decision;
using BookingFollow::Input;

// visible tells whether the calendar could be read. Without it, a missing event is no proof that
// the user deleted it.
struct Case {
    const char* name;
    Booking booking;
    std::optional<BookingFollow::Event> event;
    std::optional<Agreement> last;
    bool visible;
    Decision expected;
};

// The booking day is fixed at 1 May; an event moved to a day before it is not followed.
Booking booked(const char* date, std::optional<std::string> time, const char* stamp = early) {
    return {day(date), std::move(time), day("2024-05-01"), stamp};
}

// The stamp is optional, since a calendar entry may not say when it was last changed.
BookingFollow::Event shown(const char* date, std::optional<std::string> time,
                           std::optional<std::string> stamp = nullopt) {
    return {day(date), std::move(time), std::move(stamp)};
}

const Agreement atTen = agreed(at("2024-05-12", "10:00"));

// Each side is compared with its own half of the last agreement to see which one moved. If just
// the event moved, the booking follows; if just the booking moved, the event does. If both moved,
// or nothing was ever agreed, the event wins just with a strictly later stamp, so equal or missing
// stamps favour the booking. The halves may differ: a booking without a time pairs with an event
// at the default 09:00. An event moved to 28 April lies before the booking day, so nothing happens
// and the old agreement stays.
const Case cases[] = {
    {"past booking is never followed",
     booked("2024-05-09", "10:00"),
     shown("2024-05-20", "10:00", late),
     atTen,
     true,
     {Action::none(), atTen}},
    {"past booking with its event gone",
     booked("2024-05-09", "10:00"),
     nullopt,
     atTen,
     true,
     {Action::none(), atTen}},
    {"event gone, never agreed",
     booked("2024-05-12", "10:00"),
     nullopt,
     nullopt,
     true,
     {Action::none(), nullopt}},
    {"event deleted from a readable calendar",
     booked("2024-05-12", "10:00"),
     nullopt,
     atTen,
     true,
     {Action::cancelBooking(), nullopt}},
    {"event missing while the calendar cannot be read",
     booked("2024-05-12", "10:00"),
     nullopt,
     atTen,
     false,
     {Action::none(), atTen}},
    {"no booking time agrees at the default time",
     booked("2024-05-12", nullopt),
     shown("2024-05-12", "09:00"),
     nullopt,
     true,
     {Action::none(), Agreement{at("2024-05-12"), at("2024-05-12", "09:00")}}},
    {"a one-digit hour does not agree",
     booked("2024-05-12", "09:00"),
     shown("2024-05-12", "9:00"),
     nullopt,
     true,
     {Action::moveEvent(at("2024-05-12", "09:00")), agreed(at("2024-05-12", "09:00"))}},
    {"an event without time never agrees",
     booked("2024-05-12", nullopt),
     shown("2024-05-12", nullopt),
     nullopt,
     true,
     {Action::moveEvent(at("2024-05-12", "09:00")),
      Agreement{at("2024-05-12"), at("2024-05-12", "09:00")}}},
    {"booking moved in the planner",
     booked("2024-05-14", nullopt),
     shown("2024-05-12", "10:00"),
     atTen,
     true,
     {Action::moveEvent(at("2024-05-14", "09:00")),
      Agreement{at("2024-05-14"), at("2024-05-14", "09:00")}}},
    {"event moved in the calendar",
     booked("2024-05-12", "10:00"),
     shown("2024-05-15", nullopt),
     atTen,
     true,
     {Action::rescheduleBooking(at("2024-05-15")), agreed(at("2024-05-15"))}},
    {"event moved before the booking day",
     booked("2024-05-12", "10:00"),
     shown("2024-04-28", "10:00"),
     atTen,
     true,
     {Action::none(), atTen}},
    {"an accepted disagreement stays",
     booked("2024-05-12", "10:00"),
     shown("2024-05-13", "10:00"),
     Agreement{at("2024-05-12", "10:00"), at("2024-05-13", "10:00")},
     true,
     {Action::none(), Agreement{at("2024-05-12", "10:00"), at("2024-05-13", "10:00")}}},
    {"both changed, equal stamps: the booking wins",
     booked("2024-05-14", "10:00", late),
     shown("2024-05-15", "11:00", late),
     atTen,
     true,
     {Action::moveEvent(at("2024-05-14", "10:00")), agreed(at("2024-05-14", "10:00"))}},
    {"both changed, later event stamp: the event wins",
     booked("2024-05-14", "10:00"),
     shown("2024-05-15", "11:00", late),
     atTen,
     true,
     {Action::rescheduleBooking(at("2024-05-15", "11:00")), agreed(at("2024-05-15", "11:00"))}},
    {"both changed, no event stamp: the booking wins",
     booked("2024-05-14", "10:00"),
     shown("2024-05-15", "11:00"),
     atTen,
     true,
     {Action::moveEvent(at("2024-05-14", "10:00")), agreed(at("2024-05-14", "10:00"))}},
    {"never agreed, later event stamp: the event wins",
     booked("2024-05-14", "10:00"),
     shown("2024-05-15", "11:00", late),
     nullopt,
     true,
     {Action::rescheduleBooking(at("2024-05-15", "11:00")), agreed(at("2024-05-15", "11:00"))}},
};

TEST(BookingFollowRule, DecidesEveryStep) {
    for (const Case& c : cases) {
        // The default start of 09:00 is what turns a booking without a time into an event time. On
        // 10 May, bookings on the 9th are past and left alone.
        Input input{day("2024-05-10"), "09:00", c.booking, c.event, c.last, c.visible};
        EXPECT_EQ(decide(input), c.expected) << c.name;
    }
}

} // namespace bookingRule

// Today is 2024-05-10.
namespace copy {

using CopyFollow::Action;
using CopyFollow::Base;
using CopyFollow::Copy;
using CopyFollow::decide;
using CopyFollow::Decision;
using CopyFollow::Input;

// Unlike the booking rule, the planner side can be missing too: a deleted base is judged together
// with the copy it left behind.
struct Case {
    const char* name;
    std::optional<Base> base;
    std::optional<Copy> copy;
    std::optional<Agreement> last;
    bool visible;
    Decision expected;
};

// bookedOn is optional, and without it a copy may move to an earlier day without being refused for
// that.
Base base(const char* date, std::optional<std::string> time, const char* stamp = early,
          std::optional<CalendarDate> bookedOn = nullopt) {
    return {day(date), std::move(time), stamp, bookedOn};
}

Copy copied(const char* date, std::optional<std::string> time,
            std::optional<std::string> stamp = nullopt) {
    return {day(date), std::move(time), std::move(stamp)};
}

// The moment most cases start from: whichever side no longer stands at 12 May, 10:00 has moved.
const Agreement atTen = agreed(at("2024-05-12", "10:00"));
// One day before today, for bases that are already over.
const Agreement pastTen = agreed(at("2024-05-09", "10:00"));

// No default time applies here: a whole-day base wants a copy without a time, so a copy at 10:00
// is moved. A missing copy deletes the base just if the calendar is readable, an agreement exists
// and the base is not past. The booking day is inclusive: with bookedOn 11 May, a copy moved to
// the 11th is followed and one moved to the 10th is refused. A refused move is stored as an
// agreement with two different halves, so the next pass sees no change and does not judge it
// again.
const Case cases[] = {
    {"same moment, never agreed",
     base("2024-05-12", "10:00"),
     copied("2024-05-12", "10:00"),
     nullopt,
     true,
     {Action::none(), atTen}},
    {"same moment renews an old agreement",
     base("2024-05-12", "10:00"),
     copied("2024-05-12", "10:00"),
     agreed(at("2024-05-02")),
     true,
     {Action::none(), atTen}},
    {"whole-day base against a timed copy",
     base("2024-05-12", nullopt),
     copied("2024-05-12", "10:00"),
     nullopt,
     true,
     {Action::moveCopy(at("2024-05-12")), agreed(at("2024-05-12"))}},
    {"copy deleted from a readable calendar",
     base("2024-05-12", "10:00"),
     nullopt,
     atTen,
     true,
     {Action::deleteBase(), nullopt}},
    {"copy missing while the calendar cannot be read",
     base("2024-05-12", "10:00"),
     nullopt,
     atTen,
     false,
     {Action::none(), atTen}},
    {"copy missing for a past base",
     base("2024-05-09", "10:00"),
     nullopt,
     pastTen,
     true,
     {Action::none(), pastTen}},
    {"copy missing, never agreed",
     base("2024-05-12", "10:00"),
     nullopt,
     nullopt,
     true,
     {Action::none(), nullopt}},
    {"base deleted, copy where agreed",
     nullopt,
     copied("2024-05-12", "10:00"),
     atTen,
     true,
     {Action::removeCopy(), nullopt}},
    {"base deleted, copy moved since",
     nullopt,
     copied("2024-05-13", "10:00"),
     atTen,
     true,
     {Action::none(), nullopt}},
    {"base deleted, never agreed",
     nullopt,
     copied("2024-05-12", "10:00"),
     nullopt,
     true,
     {Action::none(), nullopt}},
    {"base moved in the planner",
     base("2024-05-14", "10:00"),
     copied("2024-05-12", "10:00"),
     atTen,
     true,
     {Action::moveCopy(at("2024-05-14", "10:00")), agreed(at("2024-05-14", "10:00"))}},
    {"copy moved on the booking day",
     base("2024-05-12", "10:00", early, day("2024-05-11")),
     copied("2024-05-11", nullopt),
     atTen,
     true,
     {Action::moveBase(at("2024-05-11")), agreed(at("2024-05-11"))}},
    {"copy moved before the booking day",
     base("2024-05-12", "10:00", early, day("2024-05-11")),
     copied("2024-05-10", "10:00"),
     atTen,
     true,
     {Action::none(), Agreement{at("2024-05-12", "10:00"), at("2024-05-10", "10:00")}}},
    {"the refused move is not judged again",
     base("2024-05-12", "10:00", early, day("2024-05-11")),
     copied("2024-05-10", "10:00"),
     Agreement{at("2024-05-12", "10:00"), at("2024-05-10", "10:00")},
     true,
     {Action::none(), Agreement{at("2024-05-12", "10:00"), at("2024-05-10", "10:00")}}},
    {"copy moved while the base is past",
     base("2024-05-09", "10:00"),
     copied("2024-05-20", "10:00"),
     pastTen,
     true,
     {Action::none(), Agreement{at("2024-05-09", "10:00"), at("2024-05-20", "10:00")}}},
    {"both changed, equal stamps: the base wins",
     base("2024-05-14", "10:00", late),
     copied("2024-05-15", "11:00", late),
     atTen,
     true,
     {Action::moveCopy(at("2024-05-14", "10:00")), agreed(at("2024-05-14", "10:00"))}},
    {"both changed, later copy stamp: the copy wins",
     base("2024-05-14", "10:00"),
     copied("2024-05-15", "11:00", late),
     atTen,
     true,
     {Action::moveBase(at("2024-05-15", "11:00")), agreed(at("2024-05-15", "11:00"))}},
    {"both changed, no copy stamp: the base wins",
     base("2024-05-14", "10:00"),
     copied("2024-05-15", "11:00"),
     atTen,
     true,
     {Action::moveCopy(at("2024-05-14", "10:00")), agreed(at("2024-05-14", "10:00"))}},
    {"never agreed, later copy stamp: the copy wins",
     base("2024-05-14", "10:00"),
     copied("2024-05-15", "11:00", late),
     nullopt,
     true,
     {Action::moveBase(at("2024-05-15", "11:00")), agreed(at("2024-05-15", "11:00"))}},
    {"never agreed, earlier copy stamp: the base wins",
     base("2024-05-14", "10:00", late),
     copied("2024-05-15", "11:00", early),
     nullopt,
     true,
     {Action::moveCopy(at("2024-05-14", "10:00")), agreed(at("2024-05-14", "10:00"))}},
};

TEST(CopyFollowRule, DecidesEveryStep) {
    for (const Case& c : cases) {
        // There is no default start in this input, unlike in the booking rule.
        Input input{day("2024-05-10"), c.base, c.copy, c.last, c.visible};
        EXPECT_EQ(decide(input), c.expected) << c.name;
    }
}

} // namespace copy

// Flat means that the action's date and time sit beside its name in the decision and not in an
// object of their own.
TEST(FollowRuleJSON, DecisionsAreFlatObjects) {
    using BookingFollow::Decision;
    Agreement last = agreed(at("2024-05-12", "10:00"));
    struct Case {
        JSONValue written;
        const char* expected;
    };
    // Absent parts are left out: no time for a whole-day move, no "last" without an agreement. The
    // halves of an agreement are always named "booking" and "event".
    const Case cases[] = {
        {toJSON(Decision{BookingFollow::Action::none(), last}),
         R"({"action":"none","last":{"booking":{"date":"2024-05-12","time":"10:00"},)"
         R"("event":{"date":"2024-05-12","time":"10:00"}}})"},
        {toJSON(Decision{BookingFollow::Action::cancelBooking(), nullopt}),
         R"({"action":"cancelBooking"})"},
        {toJSON(Decision{BookingFollow::Action::moveEvent(at("2024-05-14")),
                         agreed(at("2024-05-14"))}),
         R"({"action":"moveEvent","date":"2024-05-14","last":{"booking":{"date":"2024-05-14"},)"
         R"("event":{"date":"2024-05-14"}}})"},
        {toJSON(CopyFollow::Decision{CopyFollow::Action::moveBase(at("2024-05-14", "08:30")),
                                     nullopt}),
         R"({"action":"moveBase","date":"2024-05-14","time":"08:30"})"},
        {toJSON(CopyFollow::Decision{CopyFollow::Action::deleteBase(), nullopt}),
         R"({"action":"deleteBase"})"},
    };
    for (const Case& c : cases) {
        // Both sides are compared as JSON values, so the spacing of the expected text does not
        // matter.
        EXPECT_EQ(c.written, JSONValue::parse(c.expected)) << c.expected;
    }
}

TEST(FollowRuleJSON, InputsRoundTripAndRefuseBadShapes) {
    // Leaves out the booking's time and the event's stamp, so optional members are tested inside
    // nested objects as well.
    BookingFollow::Input booking{
        day("2024-05-10"),
        "09:00",
        BookingFollow::Booking{day("2024-05-12"), nullopt, day("2024-05-01"), early},
        BookingFollow::Event{day("2024-05-12"), "10:00", nullopt},
        agreed(at("2024-05-12", "10:00")),
        true};
    EXPECT_EQ(JSONValue::encoding(booking).decoded<BookingFollow::Input>(), booking);
    CopyFollow::Input copy{day("2024-05-10"),
                           CopyFollow::Base{day("2024-05-12"), nullopt, early, day("2024-05-01")},
                           nullopt, nullopt, false};
    JSONValue written = JSONValue::encoding(copy);
    // find gives a null pointer for a member that was not written, which proves the missing copy
    // is left out and not stored as null.
    EXPECT_EQ(written.find("copy"), nullptr);
    EXPECT_EQ(written.decoded<CopyFollow::Input>(), copy);

    // Today's date alone is not enough for an input.
    EXPECT_THROW(JSONValue::parse(R"({"today":"2024-05-10"})").decoded<CopyFollow::Input>(),
                 JSONDecodingError);
    // Month 13 does not exist, so this date is refused although the object has the right shape.
    EXPECT_THROW(
        JSONValue::parse(R"({"date":"2024-13-01","updatedAt":"x"})").decoded<CopyFollow::Base>(),
        CoreError);
}

} // namespace
} // namespace norvalle
