// The planner against its plain form on thousands of generated inputs: things of
// every status around today, people with their own modes, ids and names that sort
// differently in byte and canonical order, odd settings and tight limits.
#include "core/base/CheckedArithmetic.hpp"
#include "core/planners/NotificationPlanner.hpp"
#include "tests/core/planners/PlainPlanner.hpp"

#include <gtest/gtest.h>
#include <random>

namespace norvalle::NotificationPlanner {
namespace {

// Builds one input from one seed. Each choice draws from the same random engine, so adding,
// removing or moving a draw changes what follows for every seed. The standard leaves the method of
// the distribution open, so a seed names the same input only with the same standard library.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    // Sets the members that shape ids and start days first, because thing reads them for each
    // thing it makes.
    Input input() {
        Input input;
        input.now = LocalDateTime{today(), between(0, 1439)};
        const CalendarDate day = input.now.date;
        // Now and then few ids and reminders that share their days.
        idCount_ = chance(3) ? 4 : 40;
        // With 3, start days lie in the three days up to today, so many things share one. With 900
        // they reach about two and a half years back and 120 days ahead.
        spread_ = chance(3) ? 3 : 900;
        // Now and then ids that share a long start, as generated ids do, and that
        // differ only far into them.
        idStart_ = chance(3) ? "tracker-000" : "";
        idMiddle_ = chance(3) ? "-of-the-house-" : "";
        // The count is drawn once, when the loop starts, and may be zero.
        for (std::int64_t count = between(0, 60); count > 0; --count)
            input.things.push_back(thing(day));
        for (std::int64_t count = between(0, 6); count > 0; --count)
            input.profiles.push_back(Profile{pick(profileIds), pick(notifyModes)});
        input.settings.reminderTime = pick(reminderTimes);
        input.settings.digest = digest();
        input.settings.appointmentReminders.dayBefore =
            chance(4) ? std::nullopt : std::optional(pick(dayBeforeTimes));
        input.settings.appointmentReminders.weekBefore = chance(2);
        // Now and then a horizon past 4096 days, whose days the planner keeps in a map.
        input.limits = Limits{between(0, 4), between(0, 80), between(0, 25),
                              chance(60) ? 4200 : pick(horizons)};
        return input;
    }

private:
    // Two of the names are the same letters in composed and decomposed form: equal canonically,
    // different as bytes. Two others differ by case alone.
    static constexpr std::array<const char*, 7> profileIds = {
        "me", "ann", "bob", "Bob", "\u00c9mile", "E\u0301mile", "zed"};
    // individual is listed twice, so it is drawn half of the time.
    static constexpr std::array<NotifyMode, 4> notifyModes = {
        NotifyMode::individual, NotifyMode::digest, NotifyMode::off, NotifyMode::individual};
    // One entry is not a time at all, so plans with an unreadable setting are compared too.
    static constexpr std::array<const char*, 5> reminderTimes = {"09:30", "00:00", "23:59", "late",
                                                                 "18:00"};
    static constexpr std::array<const char*, 3> dayBeforeTimes = {"18:00", "00:00", "noon"};
    static constexpr std::array<std::int64_t, 7> horizons = {60, 60, 0, 1, 30, 400, -3};
    static constexpr std::array<const char*, 9> idStems = {
        "t", "T", "a", "\u00e9", "e\u0301", "z", "t1", "\u00e9t\u00e9", "e\u0301te\u0301"};

    // Both ends are included, and low must not be above high, which the distribution requires.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
    }
    // True once in outOf draws on average; outOf must be at least 1.
    bool chance(std::int64_t outOf) { return between(1, outOf) == 1; }
    // The array must not be empty, or the last index would be -1 and the range invalid.
    template <class Array> typename Array::value_type pick(const Array& values) {
        const auto last = static_cast<std::int64_t>(values.size()) - 1;
        return values[static_cast<std::size_t>(between(0, last))];
    }

    CalendarDate today() {
        if (chance(200)) // at the far end of the days the arithmetic keeps
            return CalendarDate{checked::dayNumberLimit - between(0, 500)};
        // Reaches from 2026-01-01 to 2028-03-11, which takes in a leap day.
        return CalendarDate::parse("2026-01-01").addingDays(between(0, 800));
    }

    // Gives a day from before days earlier to after days later, or none once in missingOneIn
    // calls.
    std::optional<CalendarDate> near(CalendarDate day, std::int64_t before, std::int64_t after,
                                     std::int64_t missingOneIn) {
        if (chance(missingOneIn))
            return std::nullopt;
        return day.addingDays(between(-before, after));
    }

    Thing thing(CalendarDate today) {
        Thing thing;
        // Ids repeat now and then, to check that equal ids keep their given order.
        thing.id = idStart_ + pick(idStems) + idMiddle_ + std::to_string(between(0, idCount_));
        thing.title = "Title " + thing.id;
        thing.profileId = pick(profileIds);
        thing.mode = chance(2) ? Mode::task : Mode::appointment;
        // Casts a number from 0 to 8, so this range has to grow with the enumeration, or a new
        // status is never generated.
        thing.status = static_cast<Status>(between(0, 8));
        thing.bookFrom = near(today, spread_, spread_ == 900 ? 120 : 0, 8);
        // Half of the things with a start take their end from it, up to 100 days before it, so an
        // end that precedes the start occurs as well. Without a start the end is drawn around
        // today.
        thing.momentEnd = thing.bookFrom && chance(2) ? near(*thing.bookFrom, 100, 400, 10)
                                                      : near(today, 400, 200, 8);
        thing.seasonal = chance(4);
        thing.snoozedUntil = chance(5) ? near(today, 30, 90, 1000) : std::nullopt;
        thing.appointmentDate = near(today, 20, 120, 2);
        thing.appointmentTime = chance(2) ? std::optional<std::string>("14:15") : std::nullopt;
        thing.presumedDoneOn = near(today, 20, 70, 2);
        thing.told = chance(4);
        thing.needsInputSince = near(today, 60, 90, 3);
        return thing;
    }

    Digest digest() {
        Digest digest;
        digest.frequency = static_cast<Digest::Frequency>(between(0, 2));
        digest.weekday = chance(8) ? std::nullopt : std::optional(between(1, 7));
        // Days up to 31 are drawn, so some don't exist in the shorter months.
        digest.monthday = chance(8) ? std::nullopt : std::optional(between(1, 31));
        return digest;
    }

    std::mt19937 random_;
    std::int64_t idCount_ = 40;
    std::int64_t spread_ = 900;
    std::string idStart_;
    std::string idMiddle_;
};

TEST(NotificationPlanAgreement, GivesThePlainPlanOnGeneratedInputs) {
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        // A fresh generator for each seed lets a failing one be run alone, without those before
        // it.
        const Input input = Generator(seed).input();
        const Plan plain = plainPlan(input);
        const Plan planned = plan(input);
        // Stops at the first difference and prints the seed with the whole input.
        ASSERT_EQ(planned, plain) << "seed " << seed << "\n" << toJSON(input).jsonText();
    }
}

TEST(NotificationPlanAgreement, StepsFromGiveTheLaterStepsOfTheWholeCadence) {
    // A fixed seed keeps the cases the same from run to run.
    std::mt19937 random(7);
    const auto between = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    for (int index = 0; index < 3000; ++index) {
        // Mostly ordinary days; now and then days by the limits of the arithmetic.
        const std::int64_t base = index % 50 == 0   ? checked::dayNumberLimit - 3000
                                  : index % 50 == 1 ? -checked::dayNumberLimit
                                  : index % 50 == 2 ? checked::dayNumberLimit / 4 - 1500
                                                    : 20'000;
        // By the upper limit the start lies 1000 to 5000 days below it, so the days added next can
        // reach past the limit.
        const CalendarDate start{base + between(-2000, 2000)};
        const CalendarDate momentEnd = start.addingDays(between(-200, 1500));
        // This may lie up to 100 days before the start, when no step is left out, or far into the
        // overdue part of the cadence.
        const CalendarDate from = start.addingDays(between(-100, 2500));
        // Up to 50 days before from is possible; the expected list is then empty.
        const CalendarDate end = from.addingDays(between(-50, 400));
        std::vector<Step> expected;
        // Walks the cadence from its start and throws away the steps before from, which is the
        // result stepsFrom must match.
        for (const Step& step : plainSteps(start, momentEnd, end))
            if (step.date >= from)
                expected.push_back(step);
        ASSERT_EQ(stepsFrom(start, momentEnd, from, end), expected)
            << start.dayNumber << " " << momentEnd.dayNumber << " " << from.dayNumber << " "
            << end.dayNumber;
    }
}

} // namespace
} // namespace norvalle::NotificationPlanner
