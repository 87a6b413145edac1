#pragma once

// The writing side of the vdir calendar store: saves and removals of events in their
// files, as a value that owns what it uses, so that a write runs on the store's worker
// as well as on the caller's thread.

#include "app/clock/DayBridge.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/VdirEventId.hpp"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

class IcsFile;
class VdirReader;

// Writes events into the calendars of `roots`, reading their files through `reader` and
// their floating and whole-day times in `zone`. A write keeps every byte of a file it
// is not about, each inline attachment included; a file whose events cannot be told
// apart in its text is never written. Failures are said on the diagnostic line.
class VdirEventWriter {
public:
    VdirEventWriter(std::shared_ptr<VdirReader> reader, std::vector<QString> roots, DayBridge zone);

    // As CalendarStore::save and remove: false when refused or failed; a saved event
    // gets the identifiers it has now. A new event that comes with its UID (its external
    // id) replaces the file a save of the same event left, so that saving it again after
    // a stop gives one file.
    bool save(StoreEvent& event, EventSpan span) const;
    bool remove(const StoreEvent& event, EventSpan span) const;

    // Writes `text` whole in place of the file at `path`, atomically and every step checked
    // (CheckedFileWrite), only over a regular file or nothing; no text is a file whose events could
    // not be told apart in its text, which is never written. False, said, when it was not written,
    // with the errno of the failed call in `failedErrno` when given (0 when none failed).
    static bool writeWhole(const QString& path, const std::optional<std::string>& text,
                           int* failedErrno = nullptr);

    // The errno of this writer's last file write or removal that failed, or of the
    // calendar folder it found not writable; 0 while none failed so, or when a failure
    // named none.
    int failedErrno() const { return failedErrno_; }

private:
    bool writable(const std::optional<std::string>& calendarId) const;
    // The file a new event of `uid` goes to: named by its UID, else the first free name
    // after it; the name it had when a file there holds that event alone.
    QString ownEventPath(const QString& folder, const std::string& uid) const;
    bool holdsOnly(const QString& path, const std::string& uid) const;
    bool writeFile(const QString& path, const std::optional<std::string>& text) const;
    // Removes the file and syncs its folder: a removal is done once it survives a power loss.
    bool removeFile(const QString& path) const;
    std::optional<IcsFile> readForWrite(const QString& path) const;
    bool saveChange(StoreEvent& event, EventSpan span, const VdirEventId& id) const;

    std::shared_ptr<VdirReader> reader_;
    std::vector<QString> roots_;
    DayBridge zone_;
    mutable int failedErrno_ = 0;
};

} // namespace norvalle
