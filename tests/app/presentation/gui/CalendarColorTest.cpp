// The colours calendars name, as the views paint them.
#include "app/presentation/gui/CalendarColor.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(CalendarColor, ReadsTheAlphaLastAndNamesAndIsGreyOtherwise) {
    struct Case {
        const char* text;
        QColor colour;
    };
    const Case cases[] = {
        {"#FF2968FF", QColor(0xff, 0x29, 0x68, 0xff)}, // as CalDAV servers send it
        {"#3366cc80", QColor(0x33, 0x66, 0xcc, 0x80)},
        {"#ff8800", QColor(0xff, 0x88, 0x00)},
        {"teal", QColor("teal")},
        {"#12345", QColor(Qt::gray)},
        {"#3366cg80", QColor(Qt::gray)},
        {"", QColor(Qt::gray)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calendarColor(c.text).rgba(), c.colour.rgba()) << c.text;
}

} // namespace
} // namespace norvalle
