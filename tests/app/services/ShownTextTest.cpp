// The cut of the long texts the agenda holds of the calendars: at most so many code
// points, never inside a code point or before a mark that belongs to the cut character.
#include "app/services/ShownText.hpp"

#include "tests/support/RepeatedText.hpp"

#include <QString>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ShownText, CutsAtTheLimitOnClusterBoundaries) {
    const std::string combiningAcute = "e\xCC\x81";              // e + U+0301, one cluster of two
    const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"; // two regional indicators
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string shown;
    } cases[] = {
        {"a short text is kept whole", "Dentist", 10, "Dentist"},
        {"as many letters as the limit are kept whole", "abcd", 4, "abcd"},
        {"bytes beyond the limit but letters within it", "\xC3\xA9\xC3\xA9\xC3\xA9", 4,
         "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"one letter more is cut", "abcde", 4, "abcd"},
        {"accented letters are cut between them", repeated("\xC3\xA9", 6), 4,
         repeated("\xC3\xA9", 4)},
        {"a letter outside the first plane is never split", repeated("\xF0\x9F\x98\x80", 6), 3,
         repeated("\xF0\x9F\x98\x80", 3)},
        {"a letter whose mark would be left behind goes", "abc" + combiningAcute + "x", 4, "abc"},
        {"a mark within the limit stays with its letter", "ab" + combiningAcute + "x", 4,
         "ab" + combiningAcute},
        {"a flag is not halved", "ab" + flag + flag, 5, "ab" + flag},
        {"one cluster over the limit is cut at the limit", "a" + repeated("\xCC\x81", 9), 4,
         "a" + repeated("\xCC\x81", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownText(c.text, c.limit), c.shown);
    }
}

TEST(ShownText, ATitleOfNineHundredKilobytesKeepsItsFirstFourThousandCharacters) {
    const std::string huge = repeated("R\xC3\xA9union ", 100'000); // 900,000 bytes
    const std::string shown = shownText(huge);
    EXPECT_EQ(QString::fromStdString(shown).size(), qsizetype(shownTextLimit));
    EXPECT_EQ(huge.compare(0, shown.size(), shown), 0) << "the start as it is";
}

} // namespace
} // namespace norvalle
