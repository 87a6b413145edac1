// The sharing pass after a sync pass: how much of the model's state it asks for, the
// cards it uploads from it, and a sign-out between its reading and its work.
#include "app/network/StoppableTransport.hpp"
#include "core/records/ThingIndex.hpp"
#include "tests/app/sync/SyncFixture.hpp"

#include <atomic>
#include <future>
#include <set>

namespace norvalle {
namespace {

const std::string stamp = "2026-01-01T00:00:00.000Z";
const CalendarDate today = CalendarDate::parse("2026-03-01");
const ShareCardLabels labels{{}, "Ada"};

// Hands every request on and, on the requesting thread, tells `answered` of each request
// once its answer has come.
class WatchedTransport final : public StoppableTransport {
public:
    WatchedTransport(std::shared_ptr<StoppableTransport> inner,
                     std::function<void(const HttpRequest&)> answered)
        : inner_(std::move(inner)), answered_(std::move(answered)) {}

    HttpResponse perform(const HttpRequest& request, std::stop_token stop) override {
        HttpResponse response = inner_->perform(request, stop);
        answered_(request);
        return response;
    }

private:
    std::shared_ptr<StoppableTransport> inner_;
    std::function<void(const HttpRequest&)> answered_;
};

// The records of the given things as the model tells them: their thing records and the
// occurrence and anchor records that name them.
GlobalState thingRecords(const GlobalState& state, const std::set<std::string>& things) {
    GlobalState records;
    for (const std::string& id : things) {
        if (const auto thing = state.trackers.find(id); thing != state.trackers.end()) {
            records.trackers.insert(*thing);
        }
    }
    for (const auto& entry : state.occurrences) {
        if (things.contains(entry.second.value.trackerId)) {
            records.occurrences.insert(entry);
        }
    }
    for (const auto& entry : state.anchors) {
        if (things.contains(entry.second.value.trackerId)) {
            records.anchors.insert(entry);
        }
    }
    return records;
}

Tracker onceTask(const std::string& id) {
    Tracker tracker;
    tracker.id = id;
    tracker.title = "Thing " + id;
    tracker.category = "other";
    tracker.startDate = CalendarDate::parse("2025-01-01");
    tracker.rule = Rule{Schedule::once(), Mode::task, 0};
    return tracker;
}

class CloudSyncSharing : public SyncFixture {
protected:
    // A signed-in device holding two things, each with an open occurrence, the first
    // also anchored, whose launch pass has run. From before that pass on, the fixture
    // counts the device's copies of the whole state once the links have been read, and
    // the things whose records it is asked for (only when `tellsThingLines`).
    SyncDevice& sharingDevice(const std::string& machine, bool tellsThingLines) {
        SyncDevice& device = addDevice(machine, timingWithoutBackground());
        device.services->transport = std::make_shared<WatchedTransport>(
            device.services->transport, [this](const HttpRequest& request) {
                if (answered)
                    answered(request);
            });
        device.signedIn(service, email);
        for (const std::string thing : {"t1", "t2"}) {
            device.state.trackers.insert_or_assign(
                thing, Stamped<Tracker>(onceTask(thing), stamp, device.store->deviceId));
            Occurrence open;
            open.id = "open-" + thing;
            device.state.occurrences.insert_or_assign(
                open.id, Stamped<OccurrenceRecord>({thing, open}, stamp, device.store->deviceId));
        }
        device.state.anchors.insert_or_assign(
            "a1", Stamped<AnchorRecord>({"t1", "start", CalendarDate::parse("2026-02-01")}, stamp,
                                        device.store->deviceId));

        CloudSync& sync = *device.sync;
        sync.setCurrentState([this, &device] {
            wholeCopies += requestsTo("GET", "shares") > 0 ? 1 : 0;
            return SyncDriver::copied(device.state);
        });
        if (tellsThingLines) {
            sync.setThingLines([this, &device](const std::set<std::string>& things) {
                thingsAsked.push_back(things);
                return thingRecords(device.state, things);
            });
        }
        sync.setShareLabels(
            [] { return [](const Tracker&) { return std::optional<ShareCardLabels>(labels); }; });
        sync.setCurrentDay([] { return today; });
        sync.setOnShareNews([this](const std::vector<ShareCompletion>& done) {
            newsTold += static_cast<int>(done.size());
        });
        startCounting();
        sync.start();
        device.settle();
        return device;
    }

    void startCounting() {
        service.clearRequests();
        wholeCopies = 0;
        thingsAsked.clear();
    }

    // One more pass, counted afresh.
    void pass(SyncDevice& device) {
        startCounting();
        device.sync->kick(SyncReason::manual);
        device.settle();
    }

    // A link made on another device of the account.
    void shareElsewhere(const std::string& thingId) {
        service.client(service.signIn(email, "mac-00aa00aa")).createShare(thingId, "Zoé");
    }

    // The digest of the thing's card made from the device's whole state.
    static std::string wholeStateDigest(const SyncDevice& device, const std::string& thingId) {
        const ThingIndex index(device.state);
        const Tracker& tracker = device.state.trackers.at(thingId).value;
        return ShareCard::make(index.input(tracker, today, std::nullopt), labels).digest();
    }

    int wholeCopies = 0;
    std::vector<std::set<std::string>> thingsAsked;
    int newsTold = 0;
    std::function<void(const HttpRequest&)> answered;
};

TEST_F(CloudSyncSharing, WithoutLinksOrNewsTheStateIsNotRead) {
    SyncDevice& device = sharingDevice("machine-one", true);
    pass(device);
    EXPECT_EQ(requestsTo("GET", "shares"), 1u) << "the sharing pass ran";
    EXPECT_EQ(wholeCopies, 0);
    EXPECT_TRUE(thingsAsked.empty());
    ASSERT_TRUE(device.sync->saved().share);
    EXPECT_TRUE(device.sync->saved().share->links.empty());
}

TEST_F(CloudSyncSharing, LinksWithoutNewsReadTheLinkedThingsAndUploadTheWholeStatesCard) {
    shareElsewhere("t1");
    for (const bool tellsThingLines : {true, false}) {
        SCOPED_TRACE(tellsThingLines ? "the model tells the things' records"
                                     : "the model tells only its whole state");
        SyncDevice& device =
            sharingDevice(tellsThingLines ? "machine-one" : "machine-two", tellsThingLines);
        EXPECT_EQ(wholeCopies, tellsThingLines ? 0 : 1);
        EXPECT_EQ(thingsAsked, tellsThingLines ? std::vector<std::set<std::string>>{{"t1"}}
                                               : std::vector<std::set<std::string>>{});
        const std::string digest = wholeStateDigest(device, "t1");
        ASSERT_TRUE(device.sync->saved().share);
        EXPECT_EQ(device.sync->saved().share->published,
                  (std::map<std::string, std::string>{{"t1", digest}}));
        const std::optional<std::string> card = service.card(email, "t1");
        ASSERT_TRUE(card);
        EXPECT_EQ(JSONValue::parse(*card).decoded<ShareCard>().digest(), digest);
    }
}

TEST_F(CloudSyncSharing, NewsReadTheWholeState) {
    shareElsewhere("t1");
    SyncDevice& device = sharingDevice("machine-one", true);
    service.addCompletion(email, R"({"id":"o1","thingId":"t1","day":"2026-03-01",
                                     "doneBy":"Zoé","recordedAt":"2026-03-01T08:15:00Z"})");
    pass(device);
    EXPECT_EQ(wholeCopies, 1);
    EXPECT_TRUE(thingsAsked.empty());
    EXPECT_TRUE(device.state.occurrences.contains("share.o1"));
    EXPECT_EQ(newsTold, 1);
    EXPECT_EQ(device.sync->saved().share->published.at("t1"), wholeStateDigest(device, "t1"));
}

TEST_F(CloudSyncSharing, ASignOutBetweenReadingAndWorkEndsThePassWithoutItsReport) {
    SyncDevice& device = sharingDevice("machine-one", true);
    shareElsewhere("t1");
    // The pass's reading waits, its answers in hand, until the device has signed out.
    std::atomic<bool> linksRead = false;
    std::promise<void> signedOut;
    std::shared_future<void> signedOutSeen = signedOut.get_future().share();
    answered = [&](const HttpRequest& request) {
        if (request.method == "GET" && request.url.ends_with("/shares")) {
            linksRead = true;
            signedOutSeen.wait();
        }
    };
    startCounting();
    device.sync->kick(SyncReason::manual);
    const bool reading = waitUntil([&] { return linksRead.load(); });
    if (reading) {
        device.sync->signOut(std::nullopt, true);
    }
    signedOut.set_value();
    ASSERT_TRUE(reading);
    device.settle();
    answered = nullptr;

    EXPECT_FALSE(device.sync->isSyncing());
    EXPECT_FALSE(device.sync->saved().share) << "no report stored";
    EXPECT_EQ(requestsTo("PUT", "shares/cards/t1"), 0u);
    EXPECT_EQ(wholeCopies, 0);
    EXPECT_TRUE(thingsAsked.empty());

    // The share turn was given back: signed in again, a link operation gets its answer.
    EXPECT_FALSE(
        await([&](auto done) { device.sync->logIn(email, "correct horse battery", done); }));
    device.settle();
    std::optional<std::variant<SharedLink, CloudError>> created;
    device.sync->createShare("t2", "Léo", [&created](auto result) { created = result; });
    ASSERT_TRUE(waitUntil([&] { return created.has_value(); }));
    EXPECT_TRUE(std::holds_alternative<SharedLink>(*created));
}

} // namespace
} // namespace norvalle
