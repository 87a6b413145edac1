#pragma once

// A model over a real calendar root, "calendars" in the temporary folder (beside the
// book's folder, so $XDG_DATA_HOME/calendars), on a virtual clock on Friday 14 March 2025
// in Paris. The test fills the root and makes the store over it when it is ready; after
// each test the root's owner may list it again, whatever mode the test gave it.

#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QCoreApplication>
#include <QLocale>
#include <filesystem>
#include <string>
#include <vector>

namespace norvalle {

class CalendarRootFixture : public AppModelFixture {
public:
    std::filesystem::path root = temp / "calendars";
    std::shared_ptr<VdirCalendarStore> store;
    const CalendarDate monday = CalendarDate::parse("2025-03-10");

    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "model-test";
            static char* argv[] = {name, nullptr};
            // Qt's default locale is made first, so that it is destroyed after the
            // application, whose clean-up at exit may still log and read it.
            static const QLocale defaultLocale;
            static QCoreApplication application(argc, argv);
        }
        AppModelFixture::SetUp();
    }

    void TearDown() override {
        model.reset();
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
    }

    // The store over the root, and the calendar service over the store.
    void makeStore(FirstCalendar first = {}) {
        store = std::make_shared<VdirCalendarStore>(
            std::vector<QString>{QString::fromStdString(root.string())}, zone, clock,
            std::move(first));
        calendar = std::make_unique<CalendarService>(store, zone);
    }

    // A calendar "Family" with one timed event, Standup, on Monday at 08:00.
    void writeStandupCalendar() {
        writeFile(root / "family" / "displayname", "Family\n");
        writeFile(root / "family" / "standup.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n"
                  "BEGIN:VEVENT\r\nUID:standup@example.org\r\nDTSTAMP:20250101T000000Z\r\n"
                  "DTSTART:20250310T070000Z\r\nDTEND:20250310T073000Z\r\nSUMMARY:Standup\r\n"
                  "END:VEVENT\r\nEND:VCALENDAR\r\n");
    }

    // The titles the grid shows on Monday, once the store's listings are read.
    std::vector<std::string> mondayTitles() const {
        EXPECT_TRUE(settledListings(*store));
        std::vector<std::string> titles;
        for (const GridEvent& event : model->gridEvents(monday))
            titles.push_back(event.title);
        return titles;
    }
};

} // namespace norvalle
