#pragma once

// The application model over a person's synced calendars, as the benchmarks that step the
// agenda through weeks set it up: the calendars generated (SyncedCalendars.hpp) once per
// size under the system's temporary folder and removed at exit, read through the real
// vdir store, its folder watches and its worker, with "today" the calendars' anchor.

#include "app/services/VdirCalendarStore.hpp"
#include "bench/ModelServices.hpp"
#include "bench/SyncedCalendars.hpp"

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

namespace norvalle::bench {

// `synced` generated files, with `pastOneOffs` single events of earlier years beside them,
// in a folder removed at exit.
struct SyncedCalendarsFolder {
    std::filesystem::path folder;
    int files = 0;
    SyncedCalendarsFolder(const SyncedCalendarsFolder&) = delete;
    SyncedCalendarsFolder& operator=(const SyncedCalendarsFolder&) = delete;
    SyncedCalendarsFolder(int synced, int pastOneOffs) : files(synced + pastOneOffs) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "norvalle-synced-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder in " + pattern);
        folder = pattern;
        writeSyncedCalendars(folder, synced);
        if (pastOneOffs > 0)
            writePastOneOffs(folder, pastOneOffs);
    }
    ~SyncedCalendarsFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// The folder of one size, made at the first call for it.
inline const SyncedCalendarsFolder& syncedCalendarsOf(int synced, int pastOneOffs = 0) {
    static std::map<std::pair<int, int>, std::unique_ptr<SyncedCalendarsFolder>> made;
    auto& calendars = made[{synced, pastOneOffs}];
    if (!calendars)
        calendars = std::make_unique<SyncedCalendarsFolder>(synced, pastOneOffs);
    return *calendars;
}

// The anchor as the "today" launch argument gives a day: "2024-03-04".
inline std::string syncedCalendarsAnchorText() {
    const auto& anchor = syncedCalendarsAnchor;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(anchor.year()), unsigned(anchor.month()),
                  unsigned(anchor.day()));
    return text;
}

// How the event loop waits for the store's answers: spinning takes each at once; sleeping
// waits for an event (5 ms at most between looks), so that the wait itself costs the
// process no processor time where a bench counts it.
enum class ListingWait { spinning, sleeping };

// The store, calendars and content of one model over `calendars`; the model is made by
// start(), so that a bench may time its first read alone. The application must exist first.
class SyncedCalendarsModel {
public:
    explicit SyncedCalendarsModel(const SyncedCalendarsFolder& calendars)
        : store_(std::make_shared<VdirCalendarStore>(
              std::vector<QString>{QString::fromStdString(calendars.folder.string())},
              services_.zone, services_.clock)),
          calendar_(store_, services_.zone) {
        services_.defaults.setString("today", syncedCalendarsAnchorText());
    }

    // Makes the model, which asks the store for the anchor's week at once.
    AppModel& start() {
        model_ = services_.makeModel(calendar_, content_);
        return *model_;
    }
    AppModel& model() { return *model_; }

    // Runs the event loop until the store has answered every listing.
    void untilListed(ListingWait wait) const {
        do {
            if (wait == ListingWait::sleeping)
                QCoreApplication::processEvents(
                    QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            else
                QCoreApplication::processEvents(QEventLoop::AllEvents);
        } while (store_->listingsUnderWay() > 0);
    }

private:
    ModelServices services_;
    std::shared_ptr<VdirCalendarStore> store_;
    CalendarService calendar_;
    const ContentLibrary content_{NORVALLE_RESOURCE_DIR, "en"};
    std::unique_ptr<AppModel> model_;
};

} // namespace norvalle::bench
