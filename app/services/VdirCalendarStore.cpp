#include "app/services/VdirCalendarStore.hpp"

#include "app/services/IcsFile.hpp"
#include "app/services/IcsRuleSteps.hpp"
#include "app/services/NewUuid.hpp"
#include "app/services/VdirEventId.hpp"
#include "app/storage/ReplaceableFile.hpp"
#include "app/storage/WholeFile.hpp"
#include "core/base/Diagnostics.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace norvalle {

namespace {

QString cleanPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// Above this, an event file is refused: libical needs seconds for one property of a few
// megabytes, and no event written by a calendar program comes near it.
constexpr std::uintmax_t maximumEventFileSize = 1024 * 1024;

// How many names the first calendar's folder tries while others are taken.
constexpr int maximumNameTries = 20;

WholeFile readWhole(const QString& path, std::uintmax_t maximumSize) {
    return WholeFile::read(std::filesystem::path(QFile::encodeName(path).toStdString()),
                           maximumSize);
}

// The first line of a small text file, such as a calendar's title or colour; empty
// when there is none to read.
std::string firstLine(const QString& path) {
    auto whole = readWhole(path, 64 * 1024);
    if (whole.outcome != WholeFile::Outcome::read)
        return {};
    const auto& text = whole.bytes;
    return QString::fromUtf8(text.substr(0, text.find('\n'))).trimmed().toStdString();
}

// The paths of the folder's entries whose names do not start with a dot and that
// keep(name, isFolder) accepts, sorted.
template <class Keep> std::vector<QString> visibleEntries(const QString& folder, Keep keep) {
    std::vector<QString> paths;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.toStdString(), error);
    if (error)
        throw CalendarStoreError("the folder " + folder.toStdString() + " cannot be listed");
    for (auto& entry : entries) {
        auto name = QString::fromStdString(entry.path().filename().string());
        if (!name.startsWith('.') && keep(name, entry.is_directory(error)))
            paths.push_back(folder + "/" + name);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool folderWritable(const QString& folder) {
    QFileInfo info(folder);
    // Write bits are asked for as well as access: a folder marked read-only stays
    // read-only for an administrator too.
    auto bits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isDir() && info.isWritable() && (info.permissions() & bits);
}

// A file name made from a UID that no outside text can turn into another path.
QString safeFileName(const std::string& uid) {
    QString name;
    for (QChar c : qText(uid).left(120)) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '@' || c == '.';
        name += plain ? c : QChar('_');
    }
    while (name.startsWith('.'))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("event") : name;
}

// A name in the folder, also a link whose target cannot be reached.
bool present(const QString& path) {
    QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Whether the folder's entries can be read.
bool listable(const QString& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(QFile::encodeName(folder).toStdString(), error);
    return !error;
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
// that occurrence is not there. The rules follow the reading's `steps`.
std::optional<EventEdit> editOf(std::optional<IcsFile> file, const std::optional<std::string>& uid,
                                const StoreEvent& event, IcsRuleSteps& steps) {
    auto* found = file ? file->event(uid) : nullptr;
    if (!found)
        return std::nullopt;
    auto originalStart = event.occurrenceDate.value_or(*event.start);
    auto first = found->first(steps);
    if (!first || !found->occurrence(originalStart, steps))
        return std::nullopt;
    auto edited = *found;
    return EventEdit{std::move(*file), std::move(edited), originalStart,
                     first->occurrenceDate == originalStart};
}

void say(const QString& text) {
    Diagnostics::report("VdirCalendarStore", text.toStdString());
}

} // namespace

VdirCalendarStore::VdirCalendarStore(std::vector<QString> roots, const DeviceZone& zone,
                                     FirstCalendar first, QObject* parent)
    : QObject(parent), zone_(zone), first_(std::move(first)) {
    auto noticed = [this] { changed(); };
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, noticed);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, noticed);
    setRoots(std::move(roots));
}

VdirCalendarStore::~VdirCalendarStore() = default;

void VdirCalendarStore::setRoots(std::vector<QString> roots) {
    roots_.clear();
    for (auto& root : roots)
        roots_.push_back(cleanPath(root));
    watch();
}

CalendarAuthorization VdirCalendarStore::authorization() const {
    bool anyPresent = false;
    for (auto& root : roots_) {
        if (!present(root))
            continue;
        anyPresent = true;
        if (listable(root))
            return CalendarAuthorization::fullAccess;
    }
    return anyPresent ? CalendarAuthorization::denied : CalendarAuthorization::notDetermined;
}

void VdirCalendarStore::requestFullAccess(std::function<void()> answered) {
    if (!roots_.empty()) {
        const bool madeRoot =
            authorization() == CalendarAuthorization::notDetermined && makeFirstRoot();
        if (listable(roots_.front()) && !holdsACalendar()) {
            const bool madeCalendar = makeFirstCalendar();
            // Without its calendar, a root made here goes again: access stays unasked,
            // and the banner that asks for it stays.
            if (!madeCalendar && madeRoot)
                QDir().rmdir(roots_.front());
        }
        watch();
    }
    if (answered)
        answered();
}

std::optional<std::string> VdirCalendarStore::calendarsFolder() const {
    if (roots_.empty())
        return std::nullopt;
    return roots_.front().toStdString();
}

bool VdirCalendarStore::makeFirstRoot() {
    const std::filesystem::path root(QFile::encodeName(roots_.front()).toStdString());
    std::error_code error;
    std::filesystem::create_directories(root.parent_path(), error);
    // Made private from the start: umask can only take bits away.
    if (!error && ::mkdir(root.c_str(), 0700) == 0)
        return true;
    say(roots_.front() + " cannot be made: " +
        QString::fromStdString(error ? error.message() : std::strerror(errno)));
    return false;
}

bool VdirCalendarStore::holdsACalendar() const {
    try {
        return !calendars().empty();
    } catch (const CalendarStoreError& error) {
        say(QString::fromUtf8(error.what()) + ", so no calendar is made");
        return true;
    }
}

bool VdirCalendarStore::makeFirstCalendar() {
    // A free name: mkdir never takes one that is there, whatever it is.
    QString folder;
    for (int n = 1;; ++n) {
        folder = roots_.front() + "/personal" + (n == 1 ? QString() : "-" + QString::number(n));
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
            break;
        if (errno != EEXIST || n == maximumNameTries) {
            say(folder + " cannot be made: " + QString::fromUtf8(std::strerror(errno)));
            return false;
        }
    }
    auto writeLine = [this](const QString& path, const std::string& text) {
        return text.empty() || write(path, text + "\n");
    };
    if (writeLine(folder + "/displayname", first_.title) &&
        writeLine(folder + "/color", first_.color))
        return true;
    QDir(folder).removeRecursively();
    return false;
}

std::vector<QString> VdirCalendarStore::calendarFolders(const QString& root) const {
    return visibleEntries(root, [](const QString&, bool isFolder) { return isFolder; });
}

std::vector<QString> VdirCalendarStore::eventFiles(const QString& folder) const {
    return visibleEntries(folder, [](const QString& name, bool isFolder) {
        return !isFolder && name.endsWith(QStringLiteral(".ics"));
    });
}

std::vector<StoreSource> VdirCalendarStore::sources() const {
    std::vector<StoreSource> found;
    for (auto& root : roots_) {
        if (!QFileInfo(root).isDir())
            continue;
        auto title = firstLine(root + "/displayname");
        if (title.empty())
            title = QFileInfo(root).fileName().toStdString();
        found.push_back({root.toStdString(), title, SourceType::calDAV});
    }
    return found;
}

std::vector<StoreCalendar> VdirCalendarStore::calendars() const {
    std::vector<StoreCalendar> found;
    for (auto& root : roots_) {
        // A configured root that is gone holds no calendars; one that is there must list.
        if (!QFileInfo::exists(root))
            continue;
        for (auto& folder : calendarFolders(root)) {
            StoreCalendar calendar;
            calendar.id = folder.toStdString();
            calendar.title = firstLine(folder + "/displayname");
            if (calendar.title.empty())
                calendar.title = QFileInfo(folder).fileName().toStdString();
            calendar.color = firstLine(folder + "/color");
            calendar.allowsModifications = folderWritable(folder);
            calendar.sourceId = root.toStdString();
            found.push_back(std::move(calendar));
        }
    }
    return found;
}

std::optional<std::string> VdirCalendarStore::defaultCalendarId() const {
    for (auto& calendar : calendars())
        if (calendar.allowsModifications)
            return calendar.id;
    return std::nullopt;
}

bool VdirCalendarStore::writable(const std::optional<std::string>& calendarId) const {
    if (!calendarId)
        return false;
    try {
        auto found = calendar(*calendarId);
        return found && found->allowsModifications;
    } catch (const CalendarStoreError& error) {
        say(QString::fromUtf8(error.what()));
        return false;
    }
}

std::optional<VdirEventId> VdirCalendarStore::eventId(const std::string& identifier) const {
    auto id = VdirEventId::parse(identifier);
    QFileInfo info(id.path);
    if (!info.isAbsolute() || QDir::cleanPath(id.path) != id.path || !id.path.endsWith(".ics") ||
        info.fileName().startsWith('.'))
        return std::nullopt;
    auto folder = info.absolutePath();
    for (auto& root : roots_)
        if (QFileInfo(folder).absolutePath() == root && QFileInfo(folder).isDir())
            return id;
    return std::nullopt;
}

// Says `text` about the file at `path` once for each version of the file.
void VdirCalendarStore::reportOnce(const QString& path, const QString& text) const {
    auto key = path + "@" + QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch()) +
               ":" + text;
    if (reported_.insert(key).second)
        say(path + " " + text);
}

void VdirCalendarStore::reportSpentRuleSteps(const QString& path, const IcsRuleSteps& steps) const {
    if (steps.spent())
        reportOnce(path, "stops following its repeating rules after " +
                             QString::number(steps.taken()) +
                             " steps, the starts past them skipped");
}

std::optional<IcsFile> VdirCalendarStore::read(const QString& path, bool forWriting) const {
    auto whole = readWhole(path, maximumEventFileSize);
    // Gone since it was listed, or there but not readable: the store could not look.
    if (whole.outcome == WholeFile::Outcome::absent ||
        whole.outcome == WholeFile::Outcome::unreadable)
        throw CalendarStoreError("the file " + path.toStdString() + " cannot be read");
    if (whole.outcome == WholeFile::Outcome::refused) {
        reportOnce(path, "skipped, " + qText(whole.problem));
        return std::nullopt;
    }
    auto file = IcsFile::parse(whole.bytes, zone_.bridge(), forWriting);
    bool readable = file.event(std::nullopt) != nullptr;
    for (auto& caution : file.cautions())
        reportOnce(path, qText(caution));
    if (file.readings().empty())
        reportOnce(path, "skipped, " + qText(file.reason()));
    for (auto& reading : file.readings())
        if (!reading.event)
            reportOnce(path, (readable ? "partly skipped, " : "skipped, ") + qText(reading.reason));
    if (!readable)
        return std::nullopt;
    return file;
}

std::optional<IcsFile> VdirCalendarStore::readForWrite(const QString& path) const {
    try {
        return read(path, true);
    } catch (const CalendarStoreError& error) {
        say(QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

StoreEvent VdirCalendarStore::identified(StoreEvent event, const QString& path,
                                         const IcsFile& file) const {
    auto uid = event.externalId.value_or("");
    VdirEventId id{path, file.holdsMoreThan(uid) ? std::optional(uid) : std::nullopt};
    event.eventIdentifier = id.text();
    event.calendarId = QFileInfo(path).absolutePath().toStdString();
    return event;
}

std::vector<StoreEvent> VdirCalendarStore::events(Instant from, Instant to) const {
    std::vector<StoreEvent> found;
    std::vector<StoreCalendar> calendars;
    try {
        calendars = this->calendars();
    } catch (const CalendarStoreError& error) {
        say(QString::fromUtf8(error.what()));
    }
    for (auto& calendar : calendars) {
        try {
            for (auto& path : eventFiles(qText(calendar.id))) {
                try {
                    auto file = read(path);
                    if (!file)
                        continue;
                    IcsRuleSteps steps;
                    for (auto& reading : file->readings()) {
                        if (!reading.event)
                            continue;
                        bool cut = false;
                        for (auto& occurrence : reading.event->occurrences(from, to, steps, cut))
                            found.push_back(identified(occurrence, path, *file));
                        if (cut)
                            reportOnce(path, "gives more than " +
                                                 QString::number(IcsEvent::occurrenceCap) +
                                                 " occurrences of " + qText(reading.uid) +
                                                 " in the asked time, the rest skipped");
                    }
                    reportSpentRuleSteps(path, steps);
                } catch (const CalendarStoreError& error) {
                    say(QString::fromUtf8(error.what()));
                }
            }
        } catch (const CalendarStoreError& error) {
            say(QString::fromUtf8(error.what()));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](auto& a, auto& b) { return *a.start < *b.start; });
    return found;
}

// The occurrence `originalStart` of the event with this identifier, or its first one.
std::optional<StoreEvent>
VdirCalendarStore::lookUp(const std::string& identifier,
                          const std::optional<Instant>& originalStart) const {
    auto id = eventId(identifier);
    if (!id) {
        // An event of an account folder that cannot be listed now may well be there.
        for (auto& root : roots_)
            if (QFileInfo(root).exists() && !QFileInfo(root).isDir() &&
                QString::fromStdString(identifier).startsWith(root + "/"))
                throw CalendarStoreError("the folder " + root.toStdString() + " cannot be listed");
        return std::nullopt;
    }
    if (!present(id->path))
        return std::nullopt;
    auto file = read(id->path);
    auto* event = file ? file->event(id->uid) : nullptr;
    if (!event)
        return std::nullopt;
    IcsRuleSteps steps;
    auto occurrence =
        originalStart ? event->occurrence(*originalStart, steps) : event->first(steps);
    reportSpentRuleSteps(id->path, steps);
    if (!occurrence)
        return std::nullopt;
    return identified(*occurrence, id->path, *file);
}

std::optional<StoreEvent> VdirCalendarStore::event(const std::string& identifier) const {
    return lookUp(identifier, std::nullopt);
}

std::vector<StoreEvent>
VdirCalendarStore::eventsWithExternalId(const std::string& externalId) const {
    std::vector<StoreEvent> found;
    for (auto& calendar : calendars())
        for (auto& path : eventFiles(qText(calendar.id)))
            if (auto file = read(path))
                if (auto* event = file->event(externalId))
                    if (IcsRuleSteps steps; auto first = event->first(steps))
                        found.push_back(identified(*first, path, *file));
    return found;
}

bool VdirCalendarStore::refresh(StoreEvent& event) const {
    if (!event.eventIdentifier)
        return false;
    auto found = lookUp(*event.eventIdentifier, event.occurrenceDate);
    if (!found)
        return false;
    event = *found;
    return true;
}

QString VdirCalendarStore::freePath(const QString& folder, const std::string& uid) const {
    auto base = folder + "/" + safeFileName(uid);
    auto path = base + ".ics";
    for (int n = 2; present(path); ++n)
        path = base + "-" + QString::number(n) + ".ics";
    return path;
}

// Writes `text` in place of the file at `path`; no text is a file whose events could
// not be told apart in its text, which is never written.
bool VdirCalendarStore::write(const QString& path, const std::optional<std::string>& text) {
    if (!text) {
        say(path + " not written, its events cannot be told apart in its text");
        return false;
    }
    if (auto refusal = ReplaceableFile::refusal(QFile::encodeName(path).toStdString())) {
        say(path + " not written, " + QString::fromStdString(*refusal));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text->data(), qint64(text->size())) != qint64(text->size()) || !file.commit()) {
        say(path + " not written, " + file.errorString());
        return false;
    }
    return true;
}

bool VdirCalendarStore::save(StoreEvent& event, EventSpan span) {
    if (!event.start || !event.end || !writable(event.calendarId))
        return false;
    auto folder = qText(*event.calendarId);
    if (!event.eventIdentifier) {
        auto uid = newUuid();
        auto made = IcsEvent::make(uid, event, zone_.bridge());
        auto path = freePath(folder, uid);
        if (!write(path, made.text()))
            return false;
        IcsRuleSteps steps;
        event = *made.first(steps);
        event.eventIdentifier = path.toStdString();
        event.calendarId = QFileInfo(path).absolutePath().toStdString();
        changed();
        return true;
    }
    auto id = eventId(*event.eventIdentifier);
    if (!id || !writable(QFileInfo(id->path).absolutePath().toStdString()))
        return false;
    if (!saveChange(event, span, *id))
        return false;
    changed();
    return true;
}

bool VdirCalendarStore::saveChange(StoreEvent& event, EventSpan span, const VdirEventId& id) {
    IcsRuleSteps steps;
    auto edit = editOf(readForWrite(id.path), id.uid, event, steps);
    if (!edit)
        return false;
    auto& [file, edited, originalStart, isFirst] = *edit;
    auto uid = edited.uid();
    auto folder = QFileInfo(id.path).absolutePath();
    bool movesCalendar = folder.toStdString() != *event.calendarId;
    bool wholeEvent = edit->takesWholeEvent(span);
    if (movesCalendar && !wholeEvent)
        return false;
    // The event as written, with the identifiers it has now; left as it is when the
    // file cannot be read back, since the write itself went through.
    auto reread = [&](const QString& path, const IcsEvent& written,
                      std::optional<Instant> occurrence) {
        std::optional<IcsFile> now;
        try {
            now = read(path);
        } catch (const CalendarStoreError& error) {
            say(QString::fromUtf8(error.what()));
        }
        auto* own = now ? now->event(written.uid()) : nullptr;
        IcsRuleSteps rereadSteps;
        auto value =
            own ? (occurrence ? own->occurrence(*occurrence, rereadSteps) : own->first(rereadSteps))
                : std::nullopt;
        if (value)
            event = identified(*value, path, *now);
    };
    if (wholeEvent) {
        edited.setAll(event, originalStart);
        if (!movesCalendar) {
            if (!write(id.path, file.textWith(edited)))
                return false;
            reread(id.path, edited, std::nullopt);
            return true;
        }
        auto target = freePath(qText(*event.calendarId), uid);
        if (!write(target, file.textHolding(edited)))
            return false;
        bool left = file.holdsMoreThan(uid) ? write(id.path, file.textWithout(uid))
                                            : QFile::remove(id.path);
        if (!left) {
            QFile::remove(target);
            return false;
        }
        reread(target, edited, std::nullopt);
        return true;
    }
    if (span == EventSpan::thisEvent) {
        edited.setOccurrence(event, originalStart);
        if (!write(id.path, file.textWith(edited)))
            return false;
        reread(id.path, edited, originalStart);
        return true;
    }
    auto rest = edited.restFrom(originalStart, newUuid(), event);
    edited.endBefore(originalStart);
    auto restPath = freePath(folder, rest.uid());
    if (!write(restPath, file.textHolding(rest)))
        return false;
    if (!write(id.path, file.textWith(edited))) {
        QFile::remove(restPath);
        return false;
    }
    reread(restPath, rest, std::nullopt);
    return true;
}

bool VdirCalendarStore::remove(const StoreEvent& event, EventSpan span) {
    if (!event.eventIdentifier || !event.start)
        return false;
    auto id = eventId(*event.eventIdentifier);
    if (!id || !writable(QFileInfo(id->path).absolutePath().toStdString()))
        return false;
    IcsRuleSteps steps;
    auto edit = editOf(readForWrite(id->path), id->uid, event, steps);
    if (!edit)
        return false;
    auto& [file, edited, originalStart, isFirst] = *edit;
    auto uid = edited.uid();
    bool whole = edit->takesWholeEvent(span);
    if (!whole) {
        if (span == EventSpan::futureEvents)
            edited.endBefore(originalStart);
        else
            edited.exclude(originalStart);
        whole = !edited.first(steps).has_value();
    }
    bool done = !whole                    ? write(id->path, file.textWith(edited))
                : file.holdsMoreThan(uid) ? write(id->path, file.textWithout(uid))
                                          : QFile::remove(id->path);
    if (!done)
        return false;
    changed();
    return true;
}

void VdirCalendarStore::watch() {
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    QStringList paths;
    for (auto& root : roots_) {
        if (!QFileInfo(root).isDir())
            continue;
        paths << root;
        try {
            for (auto& folder : calendarFolders(root)) {
                paths << folder;
                for (auto& file : eventFiles(folder))
                    paths << file;
            }
        } catch (const CalendarStoreError& error) {
            say(QString::fromUtf8(error.what()));
        }
    }
    if (!paths.isEmpty())
        watcher_.addPaths(paths);
}

void VdirCalendarStore::changed() {
    watch();
    if (handler_)
        handler_();
}

} // namespace norvalle
