#pragma once

#include "app/clock/DeviceZone.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/FirstCalendar.hpp"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

class IcsEvent;
class IcsFile;
class IcsRuleSteps;
struct VdirEventId;

// Calendars kept as vdir folders: each root folder is an account, each of its
// sub-folders a calendar (titled by its "displayname" file, coloured by its "color"
// file), each .ics file in it one event. A calendar is writable when its folder is.
// Event identifiers are file paths (with the UID for a file that holds several
// events); an occurrence is told apart by its original start. Files that do not read as
// an event, FIFOs, devices and files above a sane size are skipped with a diagnostic
// line and never written; a write to a file of several events changes only its own
// event's components. One event gives at most IcsEvent::occurrenceCap occurrences
// per window, the rest skipped with a diagnostic line, and the repeating rules of one
// reading of a file follow IcsRuleSteps::budget steps at most, said once per version of
// the file, as is what a file is read as otherwise than it writes (IcsFile::cautions). Change
// notices come from watching the folders and files, and at once after each own write. Floating and
// whole-day times are read and written in the device's zone as it is at each call.
//
// Access follows the roots: not determined while none of them exists, full access
// while one exists and can be listed, denied while none that exists can. A vdir folder
// does not tell whether something syncs it, so every root counts as a synced account.
// Asking for access with no calendar in any root makes one in the first root, so that
// events have a place to go at once.
class VdirCalendarStore : public QObject, public CalendarStore {
public:
    // The zone must outlive the store. `first` describes the calendar the access request
    // makes.
    VdirCalendarStore(std::vector<QString> roots, const DeviceZone& zone, FirstCalendar first = {},
                      QObject* parent = nullptr);
    ~VdirCalendarStore() override;

    void setRoots(std::vector<QString> roots);

    CalendarAuthorization authorization() const override;
    // While no root exists, makes the first one (mode 0700, its parents as needed).
    // Then, while the roots can be listed and hold no calendar, makes one in the first
    // root (mode 0700, with its title and colour files); a root made by this request is
    // taken away again when its calendar cannot be made, so access stays as it was.
    // Failures are said on the diagnostic line. Then answers. Calendars and roots that
    // exist are never changed.
    void requestFullAccess(std::function<void()> answered) override;
    // The first root.
    std::optional<std::string> calendarsFolder() const override;
    std::vector<StoreSource> sources() const override;
    std::vector<StoreCalendar> calendars() const override;
    std::optional<std::string> defaultCalendarId() const override;
    std::vector<StoreEvent> events(Instant from, Instant to) const override;
    std::optional<StoreEvent> event(const std::string& identifier) const override;
    // The store's event lookup shares its name with QObject's event handler: keep both.
    using QObject::event;
    std::vector<StoreEvent> eventsWithExternalId(const std::string& externalId) const override;
    bool refresh(StoreEvent& event) const override;
    bool save(StoreEvent& event, EventSpan span) override;
    bool remove(const StoreEvent& event, EventSpan span) override;
    void setChangeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
    std::vector<QString> calendarFolders(const QString& root) const;
    std::vector<QString> eventFiles(const QString& folder) const;
    bool writable(const std::optional<std::string>& calendarId) const;
    std::optional<VdirEventId> eventId(const std::string& identifier) const;
    std::optional<IcsFile> read(const QString& path, bool forWriting = false) const;
    std::optional<IcsFile> readForWrite(const QString& path) const;
    std::optional<StoreEvent> lookUp(const std::string& identifier,
                                     const std::optional<Instant>& originalStart) const;
    StoreEvent identified(StoreEvent event, const QString& path, const IcsFile& file) const;
    void reportOnce(const QString& path, const QString& text) const;
    // Says once per version of the file when reading it ran out of rule steps.
    void reportSpentRuleSteps(const QString& path, const IcsRuleSteps& steps) const;
    QString freePath(const QString& folder, const std::string& uid) const;
    bool write(const QString& path, const std::optional<std::string>& text);
    bool saveChange(StoreEvent& event, EventSpan span, const VdirEventId& id);
    void watch();
    // The first root, made private to the user; false when it could not be made.
    bool makeFirstRoot();
    // Whether a calendar is in the roots; true when they cannot all be listed.
    bool holdsACalendar() const;
    // A calendar in the first root as `first_` describes it; false, with nothing left
    // behind, when it could not be made whole.
    bool makeFirstCalendar();
    void changed();

    std::vector<QString> roots_;
    const DeviceZone& zone_;
    FirstCalendar first_;
    QFileSystemWatcher watcher_;
    std::function<void()> handler_;
    mutable std::set<QString> reported_;
};

} // namespace norvalle
