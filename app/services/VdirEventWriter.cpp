/*
 * Saves and removes events in the .ics files of the vdir calendars. Each request clears the kept
 * errno, checks that the folders concerned can be written, reads the file again through the shared
 * reader and edits a copy of the event, whose new text then replaces the file's. A change that
 * needs two files writes the new one first and touches the old one after it, so that a failure
 * between them leaves the event where it was. Requests answer false on failure, and failedErrno_
 * keeps the system's reason where there is one.
 */
#include "app/services/VdirEventWriter.hpp"

#include "app/services/IcsFile.hpp"
#include "app/services/IcsRuleSteps.hpp"
#include "app/services/NewUuid.hpp"
#include "app/services/ReadableNewEvent.hpp"
#include "app/services/VdirReader.hpp"
#include "app/storage/CheckedFileWrite.hpp"
#include "core/base/Diagnostics.hpp"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace norvalle {

namespace {

QString writerText(const std::string& text) {
    return QString::fromStdString(text);
}

void writerSays(const QString& text) {
    Diagnostics::report("VdirCalendarStore", text.toStdString());
}

// A name in the folder, also a link whose target cannot be reached.
bool nameTaken(const QString& path) {
    QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A file name made from a UID that no outside text can turn into another path.
QString safeFileName(const std::string& uid) {
    QString name;
    // Everything but the plain ASCII characters becomes "_", so "a/b c" gives "a_b_c". Different
    // UIDs can therefore share a name, which is why callers look at what has the name already.
    for (QChar c : writerText(uid).left(120)) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '@' || c == '.';
        name += plain ? c : QChar('_');
    }
    // A name with a leading dot would be refused by VdirEventId::inRoots, and the event could not
    // be changed afterwards. A UID of dots alone ends up as "event".
    while (name.startsWith('.'))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("event") : name;
}

// A change to the occurrence of an event that a StoreEvent stands for: the file it was
// read from, a copy of the event to edit, and where the occurrence stands in it.
struct EventEdit {
    IcsFile file;
    IcsEvent edited;
    Instant originalStart;
    bool isFirst; // the event's first occurrence

    // Whether a change of `span` reaches the whole event: it does not repeat, or the
    // future occurrences are asked for from its first.
    bool takesWholeEvent(EventSpan span) const {
        return !edited.repeats() || (span == EventSpan::futureEvents && isFirst);
    }
};

// The edit of the event `uid` of a file read for writing, at the occurrence `event`
// stands for (its original start, else its start); none when the file, the event or
// that occurrence is not there.
std::optional<EventEdit> editOf(std::optional<IcsFile> file, const std::optional<std::string>& uid,
                                const StoreEvent& event) {
    auto* found = file ? file->event(uid) : nullptr;
    if (!found)
        return std::nullopt;
    // The start is read even when an occurrence date is set, so callers must have checked that the
    // event has one; save and remove both do.
    auto originalStart = event.occurrenceDate.value_or(*event.start);
    IcsRuleSteps steps;
    auto first = found->first(steps);
    if (!first || !found->occurrence(originalStart, steps))
        return std::nullopt;
    // Copied before the file is moved from, because `found` points into it. The file keeps the
    // event as read, while the copy takes the changes.
    auto edited = *found;
    return EventEdit{std::move(*file), std::move(edited), originalStart,
                     first->occurrenceDate == originalStart};
}

// Why the calendar folder refuses writing: what the system says, else its permissions.
int refusalErrno(const QString& folder) {
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return errno;
    // The folder may look writable by now although the calendar was listed as not writable; the
    // refusal still needs an errno.
    return EACCES;
}

// A path nothing has yet: with "abc.ics" and "abc-2.ics" taken, the UID "abc" gets "abc-3.ics".
QString freeEventPath(const QString& folder, const std::string& uid) {
    auto base = folder + "/" + safeFileName(uid);
    auto path = base + ".ics";
    for (int n = 2; nameTaken(path); ++n)
        path = base + "-" + QString::number(n) + ".ics";
    return path;
}

} // namespace

VdirEventWriter::VdirEventWriter(std::shared_ptr<VdirReader> reader, std::vector<QString> roots,
                                 DayBridge zone)
    : reader_(std::move(reader)), roots_(std::move(roots)), zone_(std::move(zone)) {}

bool VdirEventWriter::writeWhole(const QString& path, const std::optional<std::string>& text,
                                 int* failedErrno) {
    // Cleared first, so that a failure without a system call behind it, such as the missing text
    // below, leaves 0 and not the errno of an earlier write.
    if (failedErrno)
        *failedErrno = 0;
    if (!text) {
        writerSays(path + " not written, its events cannot be told apart in its text");
        return false;
    }
    if (auto failure = CheckedFileWrite::write(QFile::encodeName(path).toStdString(), *text)) {
        if (failedErrno)
            *failedErrno = failure->systemErrno;
        writerSays(path + " not written, " + QString::fromStdString(failure->problem));
        return false;
    }
    return true;
}

bool VdirEventWriter::writeFile(const QString& path, const std::optional<std::string>& text) const {
    return writeWhole(path, text, &failedErrno_);
}

bool VdirEventWriter::removeFile(const QString& path) const {
    auto failure = CheckedFileWrite::removeFile(QFile::encodeName(path).toStdString());
    if (!failure)
        return true;
    failedErrno_ = failure->systemErrno;
    writerSays(path + " not removed, " + QString::fromStdString(failure->problem));
    return false;
}

// Like freeEventPath, but stops as well at a file holding this event and nothing else. Saving the
// same external UID again thus replaces its file, while a file with other contents under that name
// is passed over for the next number.
QString VdirEventWriter::ownEventPath(const QString& folder, const std::string& uid) const {
    auto base = folder + "/" + safeFileName(uid);
    auto path = base + ".ics";
    for (int n = 2; nameTaken(path) && !holdsOnly(path, uid); ++n)
        path = base + "-" + QString::number(n) + ".ics";
    return path;
}

bool VdirEventWriter::holdsOnly(const QString& path, const std::string& uid) const {
    try {
        auto file = reader_->read(path, zone_);
        return file && file->event(uid) && !file->holdsMoreThan(uid);
    } catch (const CalendarStoreError&) {
        // A file that cannot be looked into counts as someone else's, so that it is not
        // overwritten.
        return false;
    }
}

// Lists the calendars afresh and finds the one whose identifier, its folder path, matches. An
// errno is set only for a calendar that is there but refuses writing; an unknown one or a failed
// listing gives false alone.
bool VdirEventWriter::writable(const std::optional<std::string>& calendarId) const {
    if (!calendarId)
        return false;
    try {
        for (auto& calendar : reader_->calendars(roots_))
            if (calendar.id == *calendarId) {
                if (!calendar.allowsModifications)
                    failedErrno_ = refusalErrno(writerText(calendar.id));
                return calendar.allowsModifications;
            }
        return false;
    } catch (const CalendarStoreError& error) {
        writerSays(QString::fromUtf8(error.what()));
        return false;
    }
}

std::optional<IcsFile> VdirEventWriter::readForWrite(const QString& path) const {
    try {
        // The last argument asks for a reading to write back from, unlike the plain one in
        // saveChange, which leaves out the values of inline attachments.
        return reader_->read(path, zone_, true);
    } catch (const CalendarStoreError& error) {
        writerSays(QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

bool VdirEventWriter::save(StoreEvent& event, EventSpan span) const {
    failedErrno_ = 0;
    // This checks the calendar the event shall be in; for an existing event the folder of its
    // present file is checked further down, as the two differ when it moves.
    if (!event.start || !event.end || !writable(event.calendarId))
        return false;
    auto folder = writerText(*event.calendarId);
    if (!event.eventIdentifier) {
        auto uid = event.externalId.value_or(newUuid());
        auto made = readableNewEvent(uid, event, zone_);
        // An event that brings its own UID may replace its earlier file; one with a fresh UID
        // takes a name nobody has.
        auto path = event.externalId ? ownEventPath(folder, uid) : freeEventPath(folder, uid);
        if (!writeFile(path, made.text()))
            return false;
        IcsRuleSteps steps;
        // The caller gets the event as the written text gives it. The assignment replaces the
        // identifiers too, so they are set after it.
        event = *made.first(steps);
        event.eventIdentifier = path.toStdString();
        event.calendarId = QFileInfo(path).absolutePath().toStdString();
        return true;
    }
    auto id = VdirEventId::inRoots(*event.eventIdentifier, roots_);
    if (!id || !writable(QFileInfo(id->path).absolutePath().toStdString()))
        return false;
    return saveChange(event, span, *id);
}

// Takes one of three ways: the whole event is rewritten, in place or into another calendar; one
// occurrence is set apart within its file; or the series is split in two. Needs the calendar
// identifier that save has checked.
bool VdirEventWriter::saveChange(StoreEvent& event, EventSpan span, const VdirEventId& id) const {
    auto edit = editOf(readForWrite(id.path), id.uid, event);
    if (!edit)
        return false;
    auto& [file, edited, originalStart, isFirst] = *edit;
    auto uid = edited.uid();
    auto folder = QFileInfo(id.path).absolutePath();
    bool movesCalendar = folder.toStdString() != *event.calendarId;
    bool wholeEvent = edit->takesWholeEvent(span);
    // A part of a series cannot move to another calendar without the rest.
    if (movesCalendar && !wholeEvent)
        return false;
    // The event as written, with the identifiers it has now; left as it is when the
    // file cannot be read back, since the write itself went through. Read as a listing
    // reads it, without the values of its inline attachments.
    auto reread = [&](const QString& path, const IcsEvent& written,
                      std::optional<Instant> occurrence) {
        std::optional<IcsFile> now;
        try {
            now = reader_->read(path, zone_);
        } catch (const CalendarStoreError& error) {
            writerSays(QString::fromUtf8(error.what()));
        }
        auto* own = now ? now->event(written.uid()) : nullptr;
        IcsRuleSteps steps;
        auto value = own ? (occurrence ? own->occurrence(*occurrence, steps) : own->first(steps))
                         : std::nullopt;
        if (value)
            event = VdirReader::identified(*value, path, *now);
    };
    if (wholeEvent) {
        edited.setAll(event, originalStart);
        if (!movesCalendar) {
            if (!writeFile(id.path, file.textWith(edited)))
                return false;
            reread(id.path, edited, std::nullopt);
            return true;
        }
        // The event is written to its new calendar before it leaves the old one, so that an
        // interruption leaves it twice rather than not at all. Other events in the old file stay
        // there.
        auto target = freeEventPath(writerText(*event.calendarId), uid);
        if (!writeFile(target, file.textHolding(edited)))
            return false;
        bool left = file.holdsMoreThan(uid) ? writeFile(id.path, file.textWithout(uid))
                                            : removeFile(id.path);
        if (!left) {
            // Takes the new copy back, so that the event stays in its old calendar only. Removed
            // directly and not through removeFile, which could replace the errno of the step that
            // failed.
            QFile::remove(target);
            return false;
        }
        reread(target, edited, std::nullopt);
        return true;
    }
    if (span == EventSpan::thisEvent) {
        edited.setOccurrence(event, originalStart);
        if (!writeFile(id.path, file.textWith(edited)))
            return false;
        reread(id.path, edited, originalStart);
        return true;
    }
    // Splits the series: a weekly event on the 1st, 8th, 15th and 22nd, changed from the 15th on,
    // keeps the 1st and 8th, and a new event with its own UID takes over from the 15th. The rest
    // is taken first, while `edited` still has the occurrences that endBefore cuts off.
    auto rest = edited.restFrom(originalStart, newUuid(), event);
    edited.endBefore(originalStart);
    auto restPath = freeEventPath(folder, rest.uid());
    if (!writeFile(restPath, file.textHolding(rest)))
        return false;
    if (!writeFile(id.path, file.textWith(edited))) {
        QFile::remove(restPath);
        return false;
    }
    // From here on the caller's event stands for the new series, in its own file.
    reread(restPath, rest, std::nullopt);
    return true;
}

bool VdirEventWriter::remove(const StoreEvent& event, EventSpan span) const {
    failedErrno_ = 0;
    if (!event.eventIdentifier || !event.start)
        return false;
    auto id = VdirEventId::inRoots(*event.eventIdentifier, roots_);
    if (!id || !writable(QFileInfo(id->path).absolutePath().toStdString()))
        return false;
    auto edit = editOf(readForWrite(id->path), id->uid, event);
    if (!edit)
        return false;
    auto& [file, edited, originalStart, isFirst] = *edit;
    auto uid = edited.uid();
    bool whole = edit->takesWholeEvent(span);
    // Occurrences apart from their series go one at a time.
    whole = whole && edited.hasSeries();
    if (!whole) {
        if (span == EventSpan::futureEvents && edited.repeats())
            edited.endBefore(originalStart);
        else
            edited.exclude(originalStart);
        // Once the last occurrence is cut out, the event goes as a whole. Excluding the second day
        // of a two-day series whose first was excluded before leaves nothing, so `whole` turns
        // true.
        IcsRuleSteps steps;
        whole = !edited.first(steps).has_value();
    }
    // A remaining event is rewritten in place; one that goes leaves the file to whatever else it
    // holds, and takes the file along when there is nothing else.
    bool done = !whole                    ? writeFile(id->path, file.textWith(edited))
                : file.holdsMoreThan(uid) ? writeFile(id->path, file.textWithout(uid))
                                          : removeFile(id->path);
    return done;
}

} // namespace norvalle
