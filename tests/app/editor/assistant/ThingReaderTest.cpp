// Readings against a chat endpoint on 127.0.0.1: the retry after a second on the clock,
// the call past its time, the matching, and readings that are replaced, cancelled or
// dropped with the reader.
#include "app/editor/assistant/ThingReader.hpp"

#include "app/editor/assistant/ChatCompletionsModel.hpp"
#include "app/editor/assistant/ThingAssistantSetup.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/VirtualClock.hpp"
#include "tests/support/assistant/ChatEndpoint.hpp"
#include "tests/support/assistant/StrictSchema.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;
using testing::ChatEndpoint;

// Built on the first call and shared by every test in the program. The arguments are static
// because QCoreApplication keeps a reference to argc and uses argv for as long as it lives.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "test_app_editor_assistant";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's thread storage is gone before statics are.
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

// Runs the Qt event loop until the condition holds, because a reading's progress and its delivery
// arrive through that loop; a plain sleep would never let them in. The limit is real time,
// independent of the virtual clock, and the condition is tested once before any event is handled.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    application();
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The condition never holds, so this handles events for about 100 real milliseconds. It is used
// before checking that something did not happen, to give a stray request or delivery the chance to
// show itself.
void settle() {
    waitUntil([] { return false; }, 100);
}

ThingAssistant::Field readerField(std::string name, std::string type,
                                  std::optional<ThingAssistant::Choices> choices = std::nullopt) {
    return {std::move(name), std::move(type), "d", std::move(choices), std::nullopt, std::nullopt};
}

// The catalog decides how many requests a successful reading makes: one without it, and a second
// for the match with it. One kind is always present, since without kinds no schema can be made and
// nothing would be sent.
ThingAssistant::ReadingInput input(const std::string& sentence, bool withCatalog = false) {
    using ThingAssistant::ChoiceToken;
    ThingAssistant::ReadingInput input;
    input.file.read = {
        {"Read."},
        std::nullopt,
        {readerField("title", "string"), readerField("kind", "string", ChoiceToken::kinds)}};
    input.file.match = {{"Match."},
                        std::nullopt,
                        {readerField("closest", "string", ChoiceToken::suggestions),
                         readerField("same", "boolean")}};
    input.context.kinds = {{"health", {"Santé"}}};
    if (withCatalog) {
        input.context.catalog = {{"dentist", "Dentiste", "Santé"}};
    }
    input.sentence = sentence;
    input.language = "fr";
    return input;
}

JSONValue generated(const std::string& json) {
    return JSONValue::parse(json);
}

// A reader over the endpoint on a virtual clock, with what each reading delivered.
class ThingReaderTest : public ::testing::Test {
protected:
    ThingReaderTest() { application(); }

    // Talks to the fixture's endpoint unless another is given. The timeout becomes part of the
    // transport's options and is measured in real time, unlike the retry delay, which runs on the
    // virtual clock.
    void makeReader(std::chrono::seconds timeout = 10s, ChatEndpoint* over = nullptr) {
        ChatEndpoint& target = over ? *over : endpoint;
        AssistantSettings settings{target.baseURL(), "tiny", timeout};
        CurlTransport::Options options = settings.transportOptions();
        // Only an endpoint with its own certificate has such a file; for the others the
        // transport's options stay as the settings made them.
        if (!target.caFile().empty()) {
            options.caFile = target.caFile();
        }
        reader =
            std::make_unique<ThingReader>(std::make_shared<ChatCompletionsModel>(
                                              settings, std::make_shared<CurlTransport>(options)),
                                          clock);
    }

    // The label tells which reading delivered when several are started. The callback writes into
    // the fixture, so it must not be called after the fixture is gone.
    ThingReader::Done record(const std::string& label) {
        return [this, label](std::optional<ThingProposal> proposal) {
            delivered.emplace_back(label, std::move(proposal));
        };
    }

    // Returns as soon as at least count deliveries are in. A test that needs an exact number has
    // to settle and check the size itself.
    bool waitForDelivery(std::size_t count = 1) {
        return waitUntil([&] { return delivered.size() >= count; });
    }

    VirtualClock clock{WallMoment{}};
    ChatEndpoint endpoint;
    CapturedDiagnostics diagnostics;
    // Declared after the clock and the endpoint, so it is destroyed before them and never outlives
    // the clock it was given.
    std::unique_ptr<ThingReader> reader;
    std::vector<std::pair<std::string, std::optional<ThingProposal>>> delivered;
};

TEST_F(ThingReaderTest, TheFirstCallFailsAndTheSecondASecondLaterWins) {
    endpoint.script(
        {{500, "{}"},
         ChatEndpoint::generating(generated(R"({"title": "Dentiste", "kind": "Santé"})"))});
    makeReader();
    reader->read(input("dentiste tous les six mois"), record("first"));

    // A pending timer is the sign that the first call has failed and the retry is planned.
    // Advancing the clock earlier would pass no timer, and the retry would then wait for a second
    // that never comes.
    ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() == 1; }));
    // One millisecond short of the delay must send nothing; the next one completes 999 + 1 = 1000
    // and releases the second call.
    clock.advance(999ms);
    settle();
    EXPECT_EQ(endpoint.requests().size(), 1u);
    clock.advance(1ms);
    ASSERT_TRUE(waitForDelivery());

    ASSERT_TRUE(delivered[0].second);
    EXPECT_EQ(delivered[0].second->title, "Dentiste");
    EXPECT_EQ(delivered[0].second->kind, "Santé");
    EXPECT_EQ(endpoint.requests().size(), 2u);
    // A failure that the retry makes good is not reported.
    EXPECT_TRUE(diagnostics.lines().empty());
    EXPECT_FALSE(reader->isReading());

    const ChatEndpoint::Request request = endpoint.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/chat/completions");
    EXPECT_EQ(request.json().find("model")->asString(), "tiny");
    EXPECT_NE(request.body.find("Sentence: dentiste tous les six mois"), std::string::npos);
}

TEST_F(ThingReaderTest, TwoFailedCallsGiveNoProposalAndOneLineThatRepeatsNothingTyped) {
    // One answer for each kind of failure: an error status, a body that is not JSON, a field of
    // the wrong type, generated text that is not an object, and a body ten bytes over one
    // mebibyte. The wrong type in every loses the whole proposal, although its title is fine.
    const ChatEndpoint::Answer failures[] = {
        {503, R"({"error": "loading"})"},
        {200, "Emma's dentist, not JSON"},
        ChatEndpoint::generating(std::string(R"({"title": "Emma", "every": "six"})")),
        ChatEndpoint::generating(std::string(R"("Emma")")),
        {200, std::string(1024 * 1024 + 10, ' ')},
    };
    makeReader();
    for (const ChatEndpoint::Answer& failure : failures) {
        // Without this, the delivery of the previous failure would satisfy the wait below at once.
        delivered.clear();
        // The endpoint counts requests over all passes, so each pass checks its own two, the call
        // and its retry, against this start.
        const std::size_t before = endpoint.requests().size();
        CapturedDiagnostics caught;
        endpoint.setFallback(failure);
        reader->read(input("dentiste pour Emma"), record("failing"));
        ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() == 1; }))
            << failure.body.substr(0, 40);
        clock.advance(1s);
        ASSERT_TRUE(waitForDelivery());
        EXPECT_FALSE(delivered[0].second);
        EXPECT_EQ(endpoint.requests().size(), before + 2);
        ASSERT_EQ(caught.lines().size(), 1u);
        EXPECT_EQ(caught.lines()[0].rfind("ThingAssistant: ", 0), 0u) << caught.lines()[0];
        // "Emma" is in the typed sentence and in three of the answers, so the line may quote
        // neither what was typed nor what came back.
        EXPECT_EQ(caught.text().find("Emma"), std::string::npos) << caught.text();
    }
}

TEST_F(ThingReaderTest, ACallPastItsTimeFailsWithoutARetry) {
    // The answer is held back for 20 seconds against a limit of one. The limit runs in real time,
    // so the test waits for it instead of advancing the clock.
    endpoint.setFallback({200, "{}", 20s});
    makeReader(1s);
    reader->read(input("dentiste"), record("late"));
    ASSERT_TRUE(waitUntil([&] { return !delivered.empty(); }, 8000));
    EXPECT_FALSE(delivered[0].second);
    // Unlike the failures above, a call that used up its time plans no second one, which would
    // double the user's wait.
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_EQ(endpoint.requests().size(), 1u);
    ASSERT_EQ(diagnostics.lines().size(), 1u);
    EXPECT_NE(diagnostics.lines()[0].find("longer than 1 seconds"), std::string::npos);
}

TEST_F(ThingReaderTest, WithoutThingTypesNothingIsAsked) {
    makeReader();
    ThingAssistant::ReadingInput noKinds = input("dentiste");
    noKinds.context.kinds.clear();
    reader->read(noKinds, record("no kinds"));
    // Even when nothing can be asked, the result is not delivered from inside read() but later,
    // through the event loop. A caller can therefore finish its own work after read() before the
    // callback runs.
    EXPECT_TRUE(delivered.empty());
    ASSERT_TRUE(waitForDelivery());
    EXPECT_FALSE(delivered[0].second);
    EXPECT_TRUE(endpoint.requests().empty());
    EXPECT_EQ(diagnostics.lines().size(), 1u);
}

TEST_F(ThingReaderTest, TheMatchNamesTheReadyMadeThing) {
    // The reading leaves closest and same null, so the values checked below can only come from the
    // second answer. The title is tidied for the matching question alone; the proposal keeps it as
    // the model gave it, spaces included.
    endpoint.script(
        {ChatEndpoint::generating(
             generated(R"({"title": " dentiste. ", "closest": null, "same": null})")),
         ChatEndpoint::generating(generated(R"({"closest": "Dentiste", "same": true})"))});
    makeReader();
    reader->read(input("dentiste", true), record("matched"));
    ASSERT_TRUE(waitForDelivery());
    ASSERT_TRUE(delivered[0].second);
    EXPECT_EQ(delivered[0].second->title, " dentiste. ");
    EXPECT_EQ(delivered[0].second->closest, "Dentiste");
    EXPECT_EQ(delivered[0].second->same, true);
    ASSERT_EQ(endpoint.requests().size(), 2u);
    const JSONValue matching = endpoint.requests()[1].json();
    EXPECT_EQ(matching.find("response_format")->find("json_schema")->find("name")->asString(),
              "Suggestion");
}

TEST_F(ThingReaderTest, AFailedMatchKeepsTheReadingsProposalAndIsNotRetried) {
    // The reading already names a closest thing itself. When the match fails, those values stay,
    // no retry is planned and no line is written, because the user still gets a usable proposal.
    endpoint.script({ChatEndpoint::generating(generated(
                         R"({"title": "Dentiste", "closest": "Dentiste", "same": true})")),
                     {500, "{}"}});
    makeReader();
    reader->read(input("dentiste", true), record("kept"));
    ASSERT_TRUE(waitForDelivery());
    ASSERT_TRUE(delivered[0].second);
    EXPECT_EQ(delivered[0].second->closest, "Dentiste");
    EXPECT_EQ(delivered[0].second->same, true);
    EXPECT_EQ(endpoint.requests().size(), 2u);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_TRUE(diagnostics.lines().empty());
}

TEST_F(ThingReaderTest, ASecondSentenceWhileTheFirstStallsIsTheOnlyOneApplied) {
    endpoint.script(
        {{200, "{}", 30s}, ChatEndpoint::generating(generated(R"({"title": "Garage"})"))});
    makeReader();
    reader->read(input("dentiste"), record("first"));
    // The second sentence must wait until the first request has arrived. Otherwise the first could
    // be stopped before it was sent, and the stalled answer, which is scripted first, would go to
    // the second sentence.
    ASSERT_TRUE(endpoint.waitForRequests(1, 5s));
    reader->read(input("garage"), record("second"));
    ASSERT_TRUE(waitForDelivery());
    settle();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].first, "second");
    EXPECT_EQ(delivered[0].second->title, "Garage");

    // The first transfer was stopped: dropping the reader does not wait for its stall.
    QElapsedTimer dropping;
    dropping.start();
    reader.reset();
    EXPECT_LT(dropping.elapsed(), 5000);
}

TEST_F(ThingReaderTest, ACancelledReadingDeliversNothingAndRetriesNothing) {
    makeReader();
    endpoint.setFallback({500, "{}"});
    reader->read(input("dentiste"), record("cancelled while waiting"));
    // The pending timer shows that the first call has failed, so the cancel falls in the pause
    // before the retry.
    ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() == 1; }));
    reader->cancel();
    // Goes well past the one-second delay, so a timer that survived the cancel would fire and show
    // as a second request.
    clock.advance(2s);
    settle();
    EXPECT_EQ(endpoint.requests().size(), 1u);

    endpoint.setFallback({200, "{}", 30s});
    reader->read(input("dentiste"), record("cancelled while asking"));
    // Waits for two because the request of the first half is still counted. This time the cancel
    // falls while a transfer is running, and isReading() must be false at once, not when the
    // transfer ends.
    ASSERT_TRUE(endpoint.waitForRequests(2, 5s));
    reader->cancel();
    EXPECT_FALSE(reader->isReading());
    settle();
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(diagnostics.lines().empty());
}

TEST_F(ThingReaderTest, DroppingTheReaderMidReadingStopsAtOnce) {
    endpoint.setFallback({200, "{}", 30s});
    makeReader();
    reader->read(input("dentiste"), record("dropped"));
    // Makes sure that a transfer is really under way. Its answer is 30 seconds off, so a
    // destructor that waited for it would miss the five-second limit by far.
    ASSERT_TRUE(endpoint.waitForRequests(1, 5s));
    QElapsedTimer dropping;
    dropping.start();
    reader.reset();
    EXPECT_LT(dropping.elapsed(), 5000);
    settle();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(ThingReaderTest, ReadsOverHttpsWithTheEndpointsCertificate) {
    ChatEndpoint secure(ChatEndpoint::Security::https);
    secure.setFallback(ChatEndpoint::generating(generated(R"({"title": "Passeport"})")));
    // Hands the transport the certificate file of this endpoint; the fixture's plain endpoint is
    // not used.
    makeReader(10s, &secure);
    reader->read(input("passeport"), record("secure"));
    ASSERT_TRUE(waitForDelivery());
    ASSERT_TRUE(delivered[0].second);
    EXPECT_EQ(delivered[0].second->title, "Passeport");
}

TEST_F(ThingReaderTest, TheShippedConfigurationReadsThroughTheEndpointOfTheDefaults) {
    MemoryDefaults defaults;
    EXPECT_EQ(ThingAssistantSetup::load(NORVALLE_RESOURCE_DIR, defaults).availability(),
              "unavailable");
    EXPECT_FALSE(ThingAssistantSetup::load(NORVALLE_RESOURCE_DIR, defaults).model());
    // The endpoint's address is the only setting needed to become available. The setup is loaded
    // again afterwards to take it in.
    defaults.setString("assistant.endpoint", endpoint.baseURL());
    const ThingAssistantSetup setup = ThingAssistantSetup::load(NORVALLE_RESOURCE_DIR, defaults);
    ASSERT_EQ(setup.availability(), "available");

    endpoint.script({ChatEndpoint::generating(generated(
        R"({"title": "Dentiste", "kind": "Santé", "who": "", "person": "none", "onlyOnce": false,
            "every": 6, "unit": "months", "needsAppointment": true, "lastTime": "none",
            "lastMonth": "none", "lastAgoCount": 1, "lastAgoUnit": "years"})"))});
    reader = std::make_unique<ThingReader>(setup.model(), clock);
    // Only the configuration is replaced by the shipped one; the context, with its single kind
    // "Santé", stays as input() made it. The scripted kind therefore matches a value the schema
    // allows.
    ThingAssistant::ReadingInput shipped = input("dentiste tous les six mois");
    shipped.file = *setup.file;
    reader->read(shipped, record("shipped"));
    ASSERT_TRUE(waitForDelivery());
    ASSERT_TRUE(delivered[0].second);
    EXPECT_EQ(delivered[0].second->every, 6);
    EXPECT_EQ(delivered[0].second->needsAppointment, true);

    const JSONValue request = endpoint.requests().front().json();
    // No model name was set in the defaults, so the request leaves the key out instead of sending
    // an empty one.
    EXPECT_FALSE(request.find("model"));
    const JSONValue& schema = *request.find("response_format")->find("json_schema")->find("schema");
    std::vector<std::string> names;
    for (const ThingAssistant::Field& field : setup.file->read.fields) {
        names.push_back(field.name);
    }
    // The required list must name every field of the shipped reading in the file's order, as the
    // strict rule accepts no optional property.
    EXPECT_EQ(schema.find("required")->decoded<std::vector<std::string>>(), names);
    EXPECT_EQ(testing::strictRuleBreaches(schema), std::vector<std::string>{});
    EXPECT_EQ(schema.find("properties")->find("lastMonth")->find("enum")->size(), 13u);
}

} // namespace
} // namespace norvalle
