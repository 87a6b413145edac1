/*
 * Checks how planned requests become pending notifications and how user responses come back.
 * Scheduling tests run one or more passes of NotificationService::schedule against an in-memory
 * center, then compare the adds and removals it recorded with what is still pending. A fingerprint
 * stored in each notification's user info lets a later pass tell unchanged requests from changed
 * ones, so it has tests of its own. The remaining tests cover response handlers, presentation and
 * authorization.
 */
#include "app/services/NotificationService.hpp"

#include "app/services/NotificationFingerprint.hpp"
#include "tests/support/services/MemoryNotificationCenter.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <stop_token>

namespace norvalle {
namespace {

using NotificationPlanner::Kind;
using NotificationPlanner::Request;

// Apart from key, title and fire time the fields are fixed, so two calls with the same arguments
// describe the same notification and a second pass has nothing to add.
Request request(std::string key, std::string title, std::string fireAt = "2025-03-10T09:30") {
    Request made;
    made.key = std::move(key);
    made.fireAt = LocalDateTime::parse(fireAt);
    made.kind = Kind::reminder;
    made.profileId = "contact-ana";
    made.trackerIds = {"t1"};
    made.message = {"notif.do.gentle", {{"title", title}}};
    return made;
}

// Title from the profile, body from the "title" parameter.
NotificationText render(const Request& request) {
    // at throws when "title" is missing, so a request without it cannot be rendered here.
    return {request.profileId, request.message.params.at("title")};
}

// The test keeps its own pointer to the center the service uses, and can therefore change pending
// notifications behind the service's back. The center is declared first because the service is
// initialised from it.
class NotificationServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryNotificationCenter> center = std::make_shared<MemoryNotificationCenter>();
    NotificationService service{center};
};

TEST_F(NotificationServiceTest, PlatformRequestCarriesKeyTextsThreadUserInfoAndTrigger) {
    auto planned = request("r:t1:2025-03-10", "Dentist");
    planned.kind = Kind::needsInput;
    // Out of alphabetical order on purpose: the user info has to keep the planned order, not a
    // sorted one.
    planned.trackerIds = {"t2", "t1"};
    auto notification = NotificationService::pendingNotification(planned, {"Ana", "Dentist"});
    EXPECT_EQ(notification.identifier, "r:t1:2025-03-10");
    EXPECT_EQ(notification.title, "Ana");
    EXPECT_EQ(notification.body, "Dentist");
    EXPECT_TRUE(notification.sound);
    EXPECT_EQ(notification.threadIdentifier, "contact-ana");
    EXPECT_EQ(notification.fireAt, planned.fireAt);
    EXPECT_EQ(notification.userInfo.find("kind")->asString(), "needs_input");
    EXPECT_EQ(notification.userInfo.find("trackerIds")->canonicalText(), R"(["t2","t1"])");
    EXPECT_EQ(notification.userInfo.find("fingerprint")->asString(),
              notificationFingerprint(planned, {"Ana", "Dentist"}));

    // Without a profile the notification still needs a thread, which is "all", and an absent title
    // becomes an empty string.
    planned.profileId.reset();
    auto untitled = NotificationService::pendingNotification(planned, {std::nullopt, "Body"});
    EXPECT_EQ(untitled.threadIdentifier, "all");
    EXPECT_EQ(untitled.title, "");
}

TEST_F(NotificationServiceTest, SameRequestsTwiceAddOnlyOnce) {
    std::vector<Request> plan{request("a", "One"), request("b", "Two")};
    service.schedule(plan, render);
    service.schedule(plan, render);
    EXPECT_EQ(center->added, (std::vector<std::string>{"a", "b"}));
    // Each pass makes one removal call even when nothing is to go, so the second entry exists and
    // is empty.
    ASSERT_EQ(center->removals.size(), 2u);
    EXPECT_TRUE(center->removals[1].empty());
    EXPECT_EQ(service.scheduledKeys(),
              (std::vector<std::string>{"a 2025-03-10T09:30", "b 2025-03-10T09:30"}));
}

// A changed request is added again under its own identifier and takes the place of the old one,
// which is why two requests stay pending and not three.
TEST_F(NotificationServiceTest, ChangedRequestReplacesAndDroppedOneIsRemovedFirst) {
    service.schedule({request("a", "One"), request("b", "Two"), request("c", "Three")}, render);
    center->added.clear();

    struct Change {
        const char* what;
        std::function<void(Request&)> apply;
    };
    // Each case alters one property of "a" and leaves "b" alone, so an add list of just "a" shows
    // that this property alone is noticed. The profile change reaches the title through render,
    // which uses the profile id as title.
    std::vector<Change> changes{
        {"title", [](Request& r) { r.profileId = "contact-bob"; }},
        {"body", [](Request& r) { r.message.params["title"] = "Other"; }},
        {"fire time", [](Request& r) { r.fireAt = LocalDateTime::parse("2025-03-11T09:30"); }},
        {"things", [](Request& r) { r.trackerIds.push_back("t9"); }},
        {"kind", [](Request& r) { r.kind = Kind::digest; }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        center->added.clear();
        auto a = request("a", "One");
        change.apply(a);
        service.schedule({a, request("b", "Two")}, render);
        EXPECT_EQ(center->added, std::vector<std::string>{"a"});
        ASSERT_EQ(center->pendingRequests().size(), 2u);
        // "a" is expected at index 0 even after it was added again.
        EXPECT_EQ(center->pendingRequests()[0],
                  NotificationService::pendingNotification(a, render(a)));
        // Back to the first form for the next case.
        service.schedule({request("a", "One"), request("b", "Two")}, render);
    }
    // Entry 0 belongs to the pass before the loop. Entry 1 is the first pass inside it, whose plan
    // no longer holds "c".
    EXPECT_EQ(center->removals[1], std::vector<std::string>{"c"});
}

// The plan stays equal throughout; first only the rendered texts differ, then only the center's
// contents.
TEST_F(NotificationServiceTest, UnchangedRequestsAreAddedAgainForNewTextsOrWhenGone) {
    const std::vector<Request> plan{request("a", "One"), request("b", "Two")};
    service.schedule(plan, render);

    center->added.clear();
    const auto shouted = [](const Request& planned) {
        return NotificationText{planned.profileId, planned.message.params.at("title") + "!"};
    };
    service.schedule(plan, shouted);
    EXPECT_EQ(center->added, (std::vector<std::string>{"a", "b"})) << "the texts changed";
    EXPECT_EQ(center->pendingRequests()[0].body, "One!");

    center->added.clear();
    // Taken out directly at the center. The next pass must go by what is pending there, not by
    // what the service scheduled earlier: "a" still matches and is left alone, "b" is added.
    center->removePending({"b"});
    service.schedule(plan, shouted);
    EXPECT_EQ(center->added, std::vector<std::string>{"b"}) << "b was no longer pending";
}

// A pending notification that cannot be compared counts as changed, even though its texts and fire
// time equal the planned ones.
TEST_F(NotificationServiceTest, PendingWithoutFingerprintIsReplaced) {
    auto planned = request("a", "One");
    auto stale = NotificationService::pendingNotification(planned, render(planned));
    stale.userInfo.erase("fingerprint");
    center->putPending(stale);
    service.schedule({planned}, render);
    EXPECT_EQ(center->added, std::vector<std::string>{"a"});
    EXPECT_TRUE(center->pendingRequests()[0].userInfo.find("fingerprint")->isString());
}

// An empty plan is a valid one and clears what earlier passes left, rather than meaning that there
// is nothing to do.
TEST_F(NotificationServiceTest, EmptyPlanRemovesEverything) {
    service.schedule({request("a", "One"), request("b", "Two")}, render);
    service.schedule({}, render);
    EXPECT_TRUE(center->pendingRequests().empty());
    EXPECT_EQ(center->removals.back(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(service.scheduledKeys().empty());
}

// "b" is refused in the middle of the plan, so "c" shows that the pass continues. The keys list
// two entries because the refused request never became pending.
TEST_F(NotificationServiceTest, FailedAddIsSkippedAndTheRestGoesOn) {
    center->refusedIdentifiers = {"b"};
    service.schedule({request("a", "One"), request("b", "Two"), request("c", "Three")}, render);
    EXPECT_EQ(center->added, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(service.scheduledKeys().size(), 2u);
}

TEST_F(NotificationServiceTest, StopDuringPassKeepsRemovalsAndEarlierAdds) {
    service.schedule({request("old", "Old")}, render);
    // Fills the key list with "old", so that the last expectation can tell a kept list from a
    // reloaded one.
    service.reloadScheduledKeys();
    std::stop_source stop;
    int rendered = 0;
    auto stoppingRender = [&](const Request& planned) {
        // The stop arrives while "b" is being rendered. "b" is still added, since a request
        // already begun is finished, and "c" is not even rendered, so the count ends at 2.
        if (++rendered == 2)
            stop.request_stop();
        return render(planned);
    };
    center->added.clear();
    service.schedule({request("a", "One"), request("b", "Two"), request("c", "Three")},
                     stoppingRender, stop.get_token());
    // The removal of "old" stands although the pass was cut short.
    EXPECT_EQ(center->removals.back(), std::vector<std::string>{"old"});
    EXPECT_EQ(center->added, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rendered, 2);
    // Not reloaded by the stopped pass.
    EXPECT_EQ(service.scheduledKeys(), std::vector<std::string>{"old 2025-03-10T09:30"});
}

// The key decides before the fire time: "a" comes first though it fires a day later than "b".
TEST_F(NotificationServiceTest, ScheduledKeysAreSortedAsText) {
    service.schedule({request("b", "x", "2025-03-10T00:00"), request("a", "x", "2025-03-11T23:59")},
                     render);
    EXPECT_EQ(service.scheduledKeys(),
              (std::vector<std::string>{"a 2025-03-11T23:59", "b 2025-03-10T00:00"}));
}

// Two different requests with equal fingerprints would make a pass leave the outdated notification
// in place, so the boundaries between pieces have to count.
TEST(NotificationFingerprint, PiecesCannotRunIntoEachOther) {
    auto base = request("a", "x");
    auto withThings = [&](std::vector<std::string> ids) {
        auto changed = base;
        changed.trackerIds = std::move(ids);
        return changed;
    };
    // Each pair joins to the same text under a plain "|" and "," join.
    EXPECT_NE(notificationFingerprint(base, {"a|b", "c"}),
              notificationFingerprint(base, {"a", "b|c"}));
    EXPECT_NE(notificationFingerprint(withThings({"a,b"}), {"T", "B"}),
              notificationFingerprint(withThings({"a", "b"}), {"T", "B"}));
    // No things at all must differ from one thing with an empty id.
    EXPECT_NE(notificationFingerprint(withThings({}), {"T", "B"}),
              notificationFingerprint(withThings({""}), {"T", "B"}));
    // An absent title and an empty one are the same, in line with pendingNotification, which
    // writes both as "".
    EXPECT_EQ(notificationFingerprint(base, {std::nullopt, "B"}),
              notificationFingerprint(base, {"", "B"}));
    EXPECT_EQ(notificationFingerprint(base, {"T", "B"}).size(), 64u);
}

TEST_F(NotificationServiceTest, ResponsesReachTheHandlers) {
    std::vector<std::pair<std::vector<std::string>, std::optional<Kind>>> opened;
    std::vector<NotificationService::Action> actions;
    service.onOpen = [&](const auto& ids, auto kind) { opened.emplace_back(ids, kind); };
    service.onAction = [&](auto action, const auto&, auto) { actions.push_back(action); };

    auto planned = request("a", "One");
    planned.kind = Kind::presumedDone;
    planned.trackerIds = {"t1", "t2"};
    auto notification = NotificationService::pendingNotification(planned, render(planned));

    // ids and kind are what onOpen should receive for the given user info.
    struct Case {
        const char* what;
        JSONValue userInfo;
        std::vector<std::string> ids;
        std::optional<Kind> kind;
    };
    // Unusable user info still opens the app, only with less detail. An unknown or non-text kind
    // becomes no kind, and a single id that is not a text discards the whole list: "t1" and 2 give
    // no ids, not just "t1".
    std::vector<Case> cases{
        {"complete", notification.userInfo, {"t1", "t2"}, Kind::presumedDone},
        {"no kind", JSONObject{{"trackerIds", JSONValue::Array{"t1"}}}, {"t1"}, std::nullopt},
        {"unknown kind", JSONObject{{"kind", "later"}}, {}, std::nullopt},
        {"kind not a text", JSONObject{{"kind", 3}}, {}, std::nullopt},
        {"things not texts",
         JSONObject{{"trackerIds", JSONValue::Array{"t1", 2}}},
         {},
         std::nullopt},
        {"things not a list", JSONObject{{"trackerIds", "t1"}}, {}, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        opened.clear();
        auto delivered = notification;
        delivered.userInfo = item.userInfo;
        center->respond(delivered, "default");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, item.ids);
        EXPECT_EQ(opened[0].second, item.kind);
    }

    opened.clear();
    // A named action goes to onAction alone, while "default" went to onOpen.
    center->respond(notification, "chooseDay");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(actions,
              std::vector<NotificationService::Action>{NotificationService::Action::chooseDay});

    // With no handler set, a response has to pass without a call; the test is that this returns
    // normally.
    service.onOpen = nullptr;
    center->respond(notification, "default");
}

TEST_F(NotificationServiceTest, PresentsInFrontWithBannerListAndSound) {
    service.schedule({request("a", "One")}, render);
    ASSERT_TRUE(center->deliver("a"));
    ASSERT_EQ(center->shown.size(), 1u);
    // The second half of the entry is the presentation chosen for a notification delivered while
    // the app is in front.
    EXPECT_EQ(center->shown[0].second,
              (NotificationPresentation{.banner = true, .list = true, .sound = true}));
}

TEST_F(NotificationServiceTest, AuthorizationFollowsTheCenter) {
    EXPECT_EQ(service.authorization(), NotificationAuthorization::notDetermined);
    // The denial happens at the center; the service picks it up through refreshAuthorization, and
    // authorization then reports the same state.
    center->grantsAuthorization = false;
    center->requestAuthorization();
    EXPECT_EQ(service.refreshAuthorization(), NotificationAuthorization::denied);
    EXPECT_EQ(service.authorization(), NotificationAuthorization::denied);
    EXPECT_EQ(rawValue(service.authorization()), "denied");
}

} // namespace
} // namespace norvalle
