#include "app/editor/ReadableDateFormat.hpp"

#include "tests/support/TestTexts.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ReadableDateFormatTest, FieldsReadWithTheLanguagesLettersAndLiteralsAsTheyShow) {
    const struct {
        const char* format;
        const char* english;
        const char* french;
    } cases[] = {
        {"dd/MM/yyyy", "dd/mm/yyyy", "jj/mm/aaaa"},
        {"M/d/yyyy", "mm/dd/yyyy", "mm/jj/aaaa"},
        {"yyyy-MM-dd", "yyyy-mm-dd", "aaaa-mm-jj"},
        {"dd.MM.yy", "dd.mm.yy", "jj.mm.aa"},
        {"M/d/yyyy h:mm AP", "mm/dd/yyyy hh:mm AM/PM", "mm/jj/aaaa hh:mm AM/PM"},
        {"dd/MM/yyyy HH:mm", "dd/mm/yyyy hh:mm", "jj/mm/aaaa hh:mm"},
        // Quoted letters are text, not fields; a doubled quote is a quote.
        {"HH 'h' mm", "hh h mm", "hh h mm"},
        {"d 'o''clock'", "dd o'clock", "jj o'clock"},
        {"''d", "'dd", "'jj"},
        // Fields without a letter of their own read as written.
        {"d MMM yyyy", "dd MMM yyyy", "jj MMM aaaa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(readableDateFormat(c.format, englishTexts().phrases()).toStdString(), c.english);
        EXPECT_EQ(readableDateFormat(c.format, frenchTexts().phrases()).toStdString(), c.french);
    }
}

} // namespace
} // namespace norvalle
