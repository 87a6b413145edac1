#pragma once

// A new-thing sheet over the real model and catalog, with the assistant off or reading
// through a chat endpoint on 127.0.0.1; the retry's second passes on the fixture's clock.

#include "app/editor/AddSheet.hpp"
#include "app/editor/KindFilters.hpp"
#include "app/editor/SuggestionTile.hpp"
#include "app/model/session/AppSession.hpp"
#include "tests/app/editor/ThingFormFixture.hpp"
#include "tests/support/assistant/ChatEndpoint.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

namespace norvalle {

class AddSheetFixture : public ThingFormFixture {
public:
    testing::ChatEndpoint endpoint;
    int dismissed = 0;

    AddSheetAssistant noAssistant() const { return {}; }

    AddSheetAssistant assistant(int timeoutSeconds = 10) {
        MemoryDefaults settings;
        settings.setString("assistant.endpoint", endpoint.baseURL());
        settings.setValue("assistant.timeoutSeconds", JSONValue(std::int64_t(timeoutSeconds)));
        return AddSheetAssistant::from(ThingAssistantSetup::load(NORVALLE_RESOURCE_DIR, settings));
    }

    std::unique_ptr<AddSheet> sheet(AddSheetAssistant assistant, TextSize size = TextSize::large) {
        return std::make_unique<AddSheet>(*model, environment(size),
                                          AddSheet::Parts{rules, NORVALLE_RESOURCE_DIR, clock,
                                                          std::move(assistant),
                                                          [this] { ++dismissed; }});
    }

    static void showActive(QWidget& sheet) {
        sheet.resize(AddSheet::sheetWidth, 900);
        sheet.show();
        QApplication::setActiveWindow(&sheet);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    }

    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 8000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Events for a while, then what they posted last (the layouts they asked for), so that
    // a loaded machine, which gets through fewer rounds in that while, settles as an idle one.
    static void settle(int milliseconds = 100) {
        waitUntil([] { return false; }, milliseconds);
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
    }

    static std::vector<std::string> tileIds(const AddSheet& sheet) {
        std::vector<std::string> ids;
        for (const SuggestionTile* tile : sheet.tiles())
            ids.push_back(tile->entryId());
        return ids;
    }

    const std::vector<CatalogEntry>& catalog() const { return model->content().catalog; }

    // The generated reading of a thing every six months, of the health kind.
    static testing::ChatEndpoint::Answer reading(const std::string& title = "Dentist") {
        return testing::ChatEndpoint::generating(
            R"({"title": ")" + title +
            R"(", "kind": "Health", "who": "", "person": "none", "onlyOnce": false,
                "every": 6, "unit": "months", "needsAppointment": true, "lastTime": "none",
                "lastMonth": "none", "lastAgoCount": 1, "lastAgoUnit": "years"})");
    }
    // The match of the reading: the catalog title given, the same thing or not.
    static testing::ChatEndpoint::Answer match(const std::string& closest, bool same) {
        return testing::ChatEndpoint::generating(R"({"closest": ")" + closest + R"(", "same": )" +
                                                 (same ? "true" : "false") + "}");
    }
};

} // namespace norvalle
