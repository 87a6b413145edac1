/*
 * Checks which one of several devices delivers the reminders, and the JSON form of a member.
 */
#include "core/planners/ReminderDevice.hpp"

#include "tests/core/calendar/JSONExpectations.hpp"

#include <gtest/gtest.h>

namespace norvalle::ReminderDevice {
namespace {

TEST(ReminderDevice, ChoosesTheDeliveringDevice) {
    const Member mac{"mac-1", "mac", "2024-01-01T00:00:00.000Z"};
    const Member phone{"phone-1", "ios", "2024-06-01T00:00:00.000Z"};
    const Member oldMac{"mac-0", "mac", "2023-01-01T00:00:00.000Z"};
    const Member twinMac{"mac-2", "mac", "2023-01-01T00:00:00.000Z"};
    const Member phoneB{"b", "android", "2024-07-01T00:00:00.000Z"};
    const Member phoneA{"a", "ios", "2024-07-01T00:00:00.000Z"};
    const Member shouting{"shout", "iOS", "2020-01-01T00:00:00.000Z"};
    struct Case {
        std::optional<std::string> chosen;
        std::optional<std::vector<Member>> members;
        std::string expected;
    };
    // Without members, the current device delivers even if another was chosen. A chosen device
    // wins while it is a member; otherwise a phone goes before a mac, even one created earlier.
    // Among equals the earliest creation time decides, then the smaller id, so mac-0 beats mac-2
    // though listed after it. The platform is compared exactly: "iOS" does not count as a phone,
    // so it loses to phone-1 despite being oldest, and beats the mac by age alone.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, "this"},
        {"mac-1", std::vector<Member>{}, "this"},
        {std::nullopt, std::vector<Member>{mac, phone}, "phone-1"},
        {"mac-1", std::vector<Member>{mac, phone}, "mac-1"},
        {"gone", std::vector<Member>{mac, phone}, "phone-1"},
        {std::nullopt, std::vector<Member>{mac, twinMac, oldMac}, "mac-0"},
        {std::nullopt, std::vector<Member>{phoneB, phoneA, mac}, "a"},
        {std::nullopt, std::vector<Member>{mac, shouting}, "shout"},
        {std::nullopt, std::vector<Member>{phone, shouting}, "phone-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(notifyingDevice(c.chosen, c.members, "this"), c.expected)
            << c.chosen.value_or("-");
    }
}

TEST(ReminderDevice, MemberJSON) {
    expectJSONForm(Member{"d", "mac", "2024-01-01T00:00:00.000Z"},
                   R"({"id":"d","platform":"mac","createdAt":"2024-01-01T00:00:00.000Z"})");
    // The creation time is required, since the choice between devices of the same kind rests on
    // it.
    expectKeyedErrors<Member>(
        {{R"({"id":"d","platform":"mac"})", JSONDecodingError::Kind::keyNotFound, "createdAt"}});
}

} // namespace
} // namespace norvalle::ReminderDevice
