/*
 * Checks how a time-of-day pattern becomes a Qt time format. Real locales go the whole way, from
 * locale to pattern to format to text and back to a time; handwritten patterns then try the
 * conversion alone.
 */
#include "app/presentation/gui/QtTimeFormat.hpp"

#include "app/presentation/TimeOfDayPattern.hpp"

#include <QLocale>
#include <QTime>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(QtTimeFormatTest, EditorsWriteTheTimeOfDayAsTheProgramsTimeTexts) {
    const struct {
        DisplayLocale locale;
        const char* qtLocale;
        const char* written; // 14:05
    } cases[] = {
        {{"en", "US"}, "en_US", "2:05 PM"},
        {{"en", "GB"}, "en_GB", "14:05"},
        {{"fr", "FR"}, "fr_FR", "14:05"},
        {{"fr", "CA"}, "fr_CA", "14 h 05"},
    };
    for (const auto& c : cases) {
        const QString format = qtTimeFormat(timeOfDayPattern(c.locale));
        const QLocale locale(c.qtLocale);
        EXPECT_EQ(locale.toString(QTime(14, 5), format).toStdString(), c.written) << c.qtLocale;
        // What the editor writes, it reads back.
        EXPECT_EQ(locale.toTime(c.written, format), QTime(14, 5)) << c.qtLocale;
    }
}

// Seconds are dropped, and K and kk become the nearest Qt hours, h and HH. A day period B turns
// into AP, while an empty pattern or an unclosed quote gives HH:mm as a whole.
TEST(QtTimeFormatTest, PatternsMapFieldByFieldAndUnknownFieldsFallBack) {
    const struct {
        const char* pattern;
        const char* format;
    } cases[] = {
        {"h:mm\u202fa", "h:mm AP"}, {"HH:mm", "HH:mm"},
        {"HH 'h' mm", "HH 'h' mm"}, {"K:mm a", "h:mm AP"},
        {"kk:mm", "HH:mm"},         {"h:mm B", "h:mm AP"},
        {"HH:mm:ss", "HH:mm"},      {"H.mm 'Uhr'", "H.mm 'Uhr'"},
        {"HH 'unclosed", "HH:mm"},  {"", "HH:mm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qtTimeFormat(c.pattern).toStdString(), c.format) << c.pattern;
}

} // namespace
} // namespace norvalle
