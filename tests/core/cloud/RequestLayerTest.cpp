/*
 * Tests how requests are built and answers judged, from pure helpers up to whole calls. The first
 * tests feed strings straight to the header, date, error and URL functions. The RequestLayer tests
 * send real requests through a client to the fixture's service, plant a fault there first when a
 * refusal is wanted, and then compare the resulting CloudError or the request the service last
 * received.
 */
#include "app/network/CurlTransport.hpp"
#include "core/cloud/HeaderNumber.hpp"
#include "core/cloud/HttpDate.hpp"
#include "tests/core/cloud/CloudFixture.hpp"

#include <chrono>

namespace norvalle {
namespace {

using testing::ServiceAnswer;
using testing::ServiceFault;

// The whole header must be an optionally signed decimal number; spaces, fractions and dates give
// no value. A number that can be read is then held between 1 and 86400 seconds. So
// 9223372036854775807, which still fits 64 bits, becomes 86400, while the 25-digit number does not
// fit and counts as no delay at all.
TEST(RetryAfter, IsReadStrictlyAndKeptBetweenASecondAndADay) {
    const struct {
        std::optional<std::string> header;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"120", 120},
        {"+30", 30},
        {"-5", 1}, // a negative delay would make the caller hammer the service
        {"0", 1},
        {"86401", 86400},
        {"9223372036854775807", 86400},
        {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"12 ", std::nullopt},
        {" 12", std::nullopt},
        {"1.5", std::nullopt},
        {"1234567890123456789012345", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(retryAfterSeconds(c.header), c.seconds) << c.header.value_or("(none)");
    }
    // The lowest 64-bit value must be read, although its digits without the sign would overflow;
    // one above the highest value is refused rather than wrapped.
    EXPECT_EQ(wholeDecimal("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(wholeDecimal("9223372036854775808"), std::nullopt);
}

// Accepted dates run from the start of 1970 to the end of 2199, and both end points are included
// here.
TEST(HttpDate, ReadsOnlyTheStandardForm) {
    using namespace std::chrono;
    EXPECT_EQ(parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"),
              sys_days(year(1994) / November / 6) + hours(8) + minutes(49) + seconds(37));
    EXPECT_EQ(parseHttpDate("Thu, 01 Jan 1970 00:00:00 GMT"), sys_days(year(1970) / 1 / 1));
    EXPECT_EQ(parseHttpDate("Tue, 31 Dec 2199 23:59:59 GMT"),
              sys_days(year(2199) / 12 / 31) + hours(23) + minutes(59) + seconds(59));
    // A leap second is accepted and counts on into the next minute, so 23:59:60 on the last day of
    // 2016 equals midnight on 1 January 2017. Second 61 is refused below.
    EXPECT_EQ(parseHttpDate("Sat, 31 Dec 2016 23:59:60 GMT"), sys_days(year(2017) / 1 / 1));
    EXPECT_EQ(parseHttpDate("Thu, 29 Feb 2024 12:00:00 GMT"),
              sys_days(year(2024) / 2 / 29) + hours(12));

    // Most texts differ from a valid date in one respect, so a parser that grows lenient about
    // that one point fails on the matching line. The reason is printed with the text.
    const struct {
        const char* text;
        const char* why;
    } refused[] = {
        {"Mon, 06 Nov 1994 08:49:37 GMT", "the weekday does not match the date"},
        {"Sunday, 06 Nov 1994 08:49:37 GMT", "a long weekday name"},
        {"Sun, 06 November 1994 08:49:37 GMT", "a long month name"},
        {"sun, 06 nov 1994 08:49:37 GMT", "names in lower case"},
        {"Sun, 06 Nov 1994 08:49:37 PST", "another zone"},
        {"Sun, 06 Nov 1994 08:49:37 UTC", "a zone other than GMT"},
        {"Sun, 06 Nov 1994 08:49:37 gmt", "the zone in lower case"},
        {"Sun, 06 Nov 1994 08:49:37 +0000", "a numeric zone"},
        {"Sun, 06 Nov 11994 08:49:37 GMT", "a five-digit year"},
        {"Sun, 06 Nov 94 08:49:37 GMT", "a two-digit year"},
        {"Sun, 6 Nov 1994 08:49:37 GMT", "a one-digit day"},
        {"Sun, 06 Nov 1994 8:49:37 GMT", "a one-digit hour"},
        {"Sun,  06 Nov 1994 08:49:37 GMT", "two spaces"},
        {"Sun, 06-Nov-1994 08:49:37 GMT", "the obsolete RFC 850 shape"},
        {"Sun Nov  6 08:49:37 1994", "the asctime shape"},
        {"Sun, 06 Nov 1994 24:00:00 GMT", "hour 24"},
        {"Sun, 06 Nov 1994 08:60:00 GMT", "minute 60"},
        {"Sun, 06 Nov 1994 08:49:61 GMT", "second 61"},
        {"Fri, 30 Feb 2024 08:49:37 GMT", "a day the month lacks"},
        {"Sun, 00 Nov 1994 08:49:37 GMT", "day zero"},
        {"Sun, 06 Nov 1194 08:49:37 GMT", "far in the past: beyond the nanosecond count"},
        {"Wed, 31 Dec 1969 23:59:59 GMT", "before 1970"},
        {"Wed, 01 Jan 2200 00:00:00 GMT", "after 2199"},
        {"Fri, 31 Dec 9999 23:59:59 GMT", "the last four-digit year"},
        {"Sun, 06 Nov 1994 08:49:37 GMT trailing", "trailing text"},
        {" Sun, 06 Nov 1994 08:49:37 GMT", "a leading space"},
        {"Sun, +6 Nov 1994 08:49:37 GMT", "a sign in a number"},
        {"1994-11-06T08:49:37Z", "an internet date-time"},
        {"", "nothing"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(parseHttpDate(c.text), std::nullopt) << c.why << ": " << c.text;
    }
}

TEST(HttpDate, AnAnswerDatedOutsideTheSaneRangeHasNoServerDate) {
    // Goes through a complete answer: a date the parser refuses must leave the answer without a
    // server date, not with a wrong one.
    for (const char* header :
         {"Sun, 06 Nov 1194 08:49:37 GMT", "Fri, 31 Dec 9999 23:59:59 GMT", "PST"}) {
        EXPECT_EQ(serverDate(HttpResponse{200, {{"Date", header}}, ""}), std::nullopt) << header;
    }
    // The header name is in lower case here and must still be found, since HTTP header names
    // ignore case.
    EXPECT_NE(serverDate(HttpResponse{200, {{"date", "Sun, 06 Nov 1994 08:49:37 GMT"}}, ""}),
              std::nullopt);
}

TEST(CloudErrorValue, ComparesCodeStatusAndRetryDelay) {
    EXPECT_EQ(CloudError("rate_limited", 429, 5), CloudError("rate_limited", 429, 5));
    // A delay of zero and no delay are different values, so the comparison must not treat a
    // missing delay as 0.
    EXPECT_NE(CloudError("rate_limited", 429, 0), CloudError("rate_limited", 429));
    EXPECT_NE(CloudError("a", 400), CloudError("a", 401));
    EXPECT_EQ(CloudError::network(), CloudError("network", 0));
}

TEST(CloudURLBuilding, KeepsTheBasePathEncodesSegmentsAndOrdersQueryItems) {
    EXPECT_EQ(cloudURL("https://h/api", "files/devices/mac-1.bin", {}),
              "https://h/api/files/devices/mac-1.bin");
    // The slash at the end of the base must not be doubled, and slashes inside the path stay
    // separators while everything else in a segment is escaped. The percent sign itself becomes
    // %25, so a name holding one survives decoding.
    EXPECT_EQ(cloudURL("https://h/api/", "files/a b?#%", {}), "https://h/api/files/a%20b%3F%23%25");
    // Items keep the order they were given in: seq stays before epoch, where sorting would swap
    // them.
    EXPECT_EQ(cloudURL("https://h", "journal/snapshot", {{"seq", "40"}, {"epoch", "2"}}),
              "https://h/journal/snapshot?seq=40&epoch=2");
    // An unescaped & or = would split the value into further items, and many servers read a bare +
    // in a query as a space.
    EXPECT_EQ(cloudURL("https://h", "q", {{"a", "x&y=z+"}}), "https://h/q?a=x%26y%3Dz%2B");
}

using RequestLayer = CloudFixture;

// Refusals as the account endpoint sees them, one fault per case.
TEST_F(RequestLayer, JudgesRefusedAnswers) {
    // A fault sets either a status with an error code and delay, or a tamper function that
    // rewrites the answer. The expected error shows the rule: a readable code is passed on with
    // its status, and anything else becomes "unexpected" with the status that arrived.
    const struct {
        const char* name;
        ServiceFault fault;
        CloudError expected;
    } cases[] = {
        {"rate limited",
         {.status = 429, .code = "rate_limited", .retryAfter = "120"},
         CloudError("rate_limited", 429, 120)},
        {"plus sign",
         {.status = 429, .code = "rate_limited", .retryAfter = "+30"},
         CloudError("rate_limited", 429, 30)},
        {"negative delay",
         {.status = 503, .code = "busy", .retryAfter = "-5"},
         CloudError("busy", 503, 1)},
        {"date form",
         {.status = 503, .code = "busy", .retryAfter = "Wed, 21 Oct 2015 07:28:00 GMT"},
         CloudError("busy", 503)},
        {"25 digits",
         {.status = 503, .code = "busy", .retryAfter = "1234567890123456789012345"},
         CloudError("busy", 503)},
        {"empty body", {.status = 401}, CloudError("unexpected", 401)},
        {"HTML body",
         {.tamper =
              [](ServiceAnswer& a) {
                  a.status = 500;
                  a.body = "<html><body>Internal error</body></html>";
                  a.setHeader("Content-Type", "text/html");
              }},
         CloudError("unexpected", 500)},
        {"accepted status missing",
         {.tamper = [](ServiceAnswer& a) { a.status = 202; }},
         CloudError("unexpected", 202)},
        {"redirect to another host",
         {.tamper =
              [](ServiceAnswer& a) {
                  // The client must not follow the redirect. Reporting 302 itself shows that the
                  // request, with its bearer token, was not repeated at the other host.
                  a.status = 302;
                  a.body.clear();
                  a.setHeader("Location", "https://elsewhere.invalid/account");
              }},
         CloudError("unexpected", 302)},
        {"error body without code",
         {.tamper =
              [](ServiceAnswer& a) {
                  // This is valid JSON with an error object, but without a code there is nothing
                  // to pass on, so the fallback applies as it does for HTML.
                  a.status = 400;
                  a.body = R"({"error": {"message": "no"}})";
              }},
         CloudError("unexpected", 400)},
        {"missing required key",
         {.tamper = [](ServiceAnswer& a) { a.body = R"({"email": "ada@example.org"})"; }},
         CloudError("unexpected", 200)},
        {"malformed JSON",
         {.tamper = [](ServiceAnswer& a) { a.body = "{\"email\":"; }},
         CloudError("unexpected", 200)},
    };
    // Taken by value because the method and path, the same for all cases, are filled in before the
    // fault is handed over.
    for (auto c : cases) {
        c.fault.method = "GET";
        c.fault.path = "account";
        service.addFault(c.fault);
        EXPECT_EQ(cloudFailure([&] { signedIn().account(); }), c.expected) << c.name;
    }
    EXPECT_EQ(signedIn().account().email, email); // every fault was used once
}

TEST_F(RequestLayer, SendsOnlyTheHeadersItIsGiven) {
    signedIn().account();
    const auto request = last();
    EXPECT_EQ(request.header("Authorization"), "Bearer " + token);
    // libcurl adds an Accept header by itself unless told not to, so its absence has to be
    // checked.
    EXPECT_EQ(request.header("Accept"), std::nullopt);
    EXPECT_EQ(request.header("User-Agent"), std::nullopt);
    EXPECT_EQ(request.header("Expect"), std::nullopt);
    EXPECT_EQ(request.target, "/api/v1/account");

    // A large body must not bring "Expect: 100-continue" or a form content type.
    signedIn().writeFile("big.bin", std::string(2 << 20, 'x'), std::nullopt);
    // The body is 2 << 20, or 2,097,152 bytes, large enough for libcurl to ask for a go-ahead with
    // Expect over HTTP/1.1 by default. A server that ignores the question would cost a wait.
    EXPECT_EQ(last().header("Expect"), std::nullopt);
    EXPECT_EQ(last().header("Content-Type"), "application/octet-stream");
}

TEST_F(RequestLayer, AuthorizedRequestWithoutTokenGoesOutWithoutHeader) {
    EXPECT_EQ(cloudFailure([&] { service.client().account(); }),
              CloudError("unauthenticated", 401));
    // The service did receive this request, so the 401 above is its own answer and not a check
    // made in the client.
    EXPECT_EQ(last().header("Authorization"), std::nullopt);
}

TEST_F(RequestLayer, StalledAnswerHitsTheIdleTimeout) {
    // The service holds the answer for 30 seconds while the transport gives up after one. The
    // limit of 10 seconds below leaves room for a slow machine and still proves that the stall was
    // not waited out.
    service.addFault({.method = "GET", .path = "account", .stall = std::chrono::seconds(30)});
    const CloudClient client(service.baseURL(), token, std::nullopt,
                             service.transport(std::chrono::seconds(1)));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(cloudFailure([&] { client.account(); }), CloudError::network());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A default CurlTransport takes the place of the one the service supplies, so the certificate
// check fails. Callers get the same network error, with status 0, as for a connection that cannot
// be made.
TEST_F(RequestLayer, UntrustedCertificateIsATransportFailure) {
    const CloudClient client(service.baseURL(), token, std::nullopt,
                             std::make_shared<CurlTransport>());
    EXPECT_EQ(cloudFailure([&] { client.account(); }), CloudError::network());
    const CloudClient plain("http://127.0.0.1:1", token, std::nullopt, service.transport());
    EXPECT_EQ(cloudFailure([&] { plain.account(); }), CloudError::network());
}

TEST_F(RequestLayer, EmptyQueryHasNoQuestionMarkAndItemsKeepTheirOrder) {
    signedIn().shares();
    EXPECT_EQ(last().target, "/api/v1/shares");
    // The skipped numbers are given unordered and must go out ascending, as one item whose commas
    // are escaped as %2C. An empty list adds no item at all, as the next call shows.
    signedIn().writeSnapshot(0, 1, {12, 3, 7}, "");
    EXPECT_EQ(last().target, "/api/v1/journal/snapshot?seq=0&epoch=1&skipped=3%2C7%2C12");
    signedIn().writeSnapshot(0, 1, {}, "");
    EXPECT_EQ(last().target, "/api/v1/journal/snapshot?seq=0&epoch=1");
}

TEST_F(RequestLayer, AnswersTwoHundredWhereOnlyNoContentIsAccepted) {
    // The pattern stands for whichever device id the fixture holds.
    service.addFault({.method = "DELETE", .path = "devices/*", .tamper = [](ServiceAnswer& a) {
                          a.status = 200;
                          a.body = "{}";
                      }});
    // A success status is not enough: this call accepts only its own status, so even a 200 is
    // reported as unexpected.
    EXPECT_EQ(cloudFailure([&] { signedIn().removeDevice(deviceId); }),
              CloudError("unexpected", 200));
}

} // namespace
} // namespace norvalle
