// The transport's plain-http-to-loopback option, its answer size cap and its total time
// limit, against an endpoint on 127.0.0.1.
#include "app/network/CurlTransport.hpp"
#include "tests/support/assistant/ChatEndpoint.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using testing::ChatEndpoint;
using namespace std::chrono_literals;

// The decision is asked for the URL alone, without sending anything. The option widens it only for
// plain http to the machine itself.
TEST(CurlTransportLimits, PermitsHttpsAnywhereAndHttpOnlyToLoopbackWhenAllowed) {
    struct Case {
        const char* url;
        bool withoutOption;
        bool withOption;
    };
    const Case cases[] = {
        {"https://api.example.org/v1", true, true},
        {"http://127.0.0.1:8080/v1", false, true},
        {"http://127.4.5.6/v1", false, true},
        {"http://[::1]:11434/v1", false, true},
        {"http://localhost:11434/v1", false, true},
        {"http://example.org/v1", false, false},
        {"http://10.0.0.7/v1", false, false},
        {"http://127.0.0.1.example.org/v1", false, false},
        {"http://[::ffff:8.8.8.8]/v1", false, false},
        {"ftp://127.0.0.1/v1", false, false},
        {"127.0.0.1:8080/v1", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurlTransport::permits(c.url, false), c.withoutOption) << c.url;
        EXPECT_EQ(CurlTransport::permits(c.url, true), c.withOption) << c.url;
    }
}

HttpRequest get(const std::string& url) {
    return {"GET", url, {}, std::nullopt};
}

TEST(CurlTransportLimits, PlainHttpReachesLoopbackOnlyWithTheOption) {
    ChatEndpoint endpoint;
    endpoint.setFallback({200, "fine"});
    EXPECT_THROW(CurlTransport().perform(get(endpoint.baseURL())), HttpTransportFailure);
    // No request arrived, so the failure came from refusing the URL and not from the exchange.
    EXPECT_TRUE(endpoint.requests().empty());

    CurlTransport::Options options;
    options.loopbackHttp = true;
    const HttpResponse response = CurlTransport(options).perform(get(endpoint.baseURL()));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "fine");
}

TEST(CurlTransportLimits, HttpsStillVerifiesWithTheLoopbackOption) {
    ChatEndpoint endpoint(ChatEndpoint::Security::https);
    endpoint.setFallback({200, "secure"});
    CurlTransport::Options options;
    options.loopbackHttp = true;
    // The loopback option relaxes the rule on http, not certificate checking: the endpoint's
    // certificate is refused until its CA file is given.
    EXPECT_THROW(CurlTransport(options).perform(get(endpoint.baseURL())), HttpTransportFailure);
    options.caFile = endpoint.caFile();
    EXPECT_EQ(CurlTransport(options).perform(get(endpoint.baseURL())).body, "secure");
}

TEST(CurlTransportLimits, AnAnswerLargerThanTheCapFailsAndOneAtTheCapReads) {
    ChatEndpoint endpoint;
    CurlTransport::Options options;
    options.loopbackHttp = true;
    // The cap is inclusive. A body of 1048576 bytes is read whole, and one byte more makes the
    // same transport fail.
    options.maximumBodySize = 1024 * 1024;
    CurlTransport transport(options);

    endpoint.setFallback({200, std::string(1024 * 1024, 'a')});
    EXPECT_EQ(transport.perform(get(endpoint.baseURL())).body.size(), 1024u * 1024u);

    endpoint.setFallback({200, std::string(1024 * 1024 + 1, 'a')});
    try {
        transport.perform(get(endpoint.baseURL()));
        FAIL() << "an answer over the cap was read";
    } catch (const HttpTransportFailure& failure) {
        // The error has to name the cap in bytes, 1024 * 1024 = 1048576.
        EXPECT_NE(std::string(failure.what()).find("1048576"), std::string::npos);
    }
}

TEST(CurlTransportLimits, ARequestPastItsTotalTimeFailsAsTimedOut) {
    ChatEndpoint endpoint;
    // The answer is held back 10 s against a limit of 1 s. Finishing within 5 s leaves room for a
    // slow machine and still shows that the transport gave up instead of waiting for the answer.
    // The steady clock keeps wall-clock changes out of the measurement.
    endpoint.setFallback({200, "late", 10s});
    CurlTransport::Options options;
    options.loopbackHttp = true;
    options.totalTimeout = 1s;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(CurlTransport(options).perform(get(endpoint.baseURL())), HttpTransportTimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

} // namespace
} // namespace norvalle
