/*
 * Checks the one-line JSON form in which a launch's arguments and activation token travel, and the
 * picking of the program's links out of a command line.
 */
#include "app/shell/InstanceMessage.hpp"

#include "app/shell/OpenedLinks.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(InstanceMessage, ReadsBackWhatItWrites) {
    InstanceMessage message{{"norvalle", "norvalle://signin?code=ABC", "é ✓"}, "token-1"};
    auto line = encodeInstanceMessage(message);
    ASSERT_TRUE(line.endsWith('\n'));
    // A single newline, at the end, marks where a message stops; the decoder takes the line
    // without it.
    EXPECT_EQ(line.count('\n'), 1);
    line.chop(1);
    EXPECT_EQ(decodeInstanceMessage(line), message);
}

TEST(InstanceMessage, RefusesLinesOfAnotherShape) {
    const char* const lines[] = {
        "",
        "not json",
        "[]",
        R"({"activationToken":"t"})",
        R"({"arguments":"norvalle://x"})",
        R"({"arguments":["a", 3]})",
        R"({"arguments":[],"activationToken":7})",
        R"({"arguments":[]} trailing)",
    };
    for (const char* line : lines)
        EXPECT_FALSE(decodeInstanceMessage(QByteArrayView(line))) << line;
    // The token may be absent, though one that is not text is refused above.
    EXPECT_TRUE(decodeInstanceMessage(QByteArrayView(R"({"arguments":[]})")));
}

TEST(OpenedLinks, KeepsOnlyTheProgramsOwnScheme) {
    QStringList arguments{"/usr/bin/norvalle",    "norvalle://signin?code=1",
                          "https://example.org/", "-today",
                          "2024-02-29",           "NORVALLE://signin?code=2"};
    // The scheme counts in either case, so the upper-case link is kept as well, in the order
    // given.
    auto links = norvalleLinks(arguments);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].toString(), "norvalle://signin?code=1");
    EXPECT_EQ(links[1].query(), "code=2");
}

} // namespace
} // namespace norvalle
