#include "app/services/VdirCalendarStore.hpp"

#include "app/services/IcsEvent.hpp"
#include "app/services/NewUuid.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <iostream>

namespace norvalle {

namespace {

QString cleanPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

std::string firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(4096)).trimmed().toStdString();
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

void say(const QString& text) {
    std::cout << "VdirCalendarStore: " << text.toStdString() << std::endl;
}

} // namespace

VdirCalendarStore::VdirCalendarStore(std::vector<QString> roots, LocalCalendar calendar,
                                     QObject* parent)
    : QObject(parent), calendar_(std::move(calendar)) {
    icalerror_set_errors_are_fatal(0);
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

void VdirCalendarStore::requestFullAccess(std::function<void()> answered) {
    if (answered)
        answered();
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
            calendar.color = QColor(qText(firstLine(folder + "/color")));
            if (!calendar.color.isValid())
                calendar.color = QColor(Qt::gray);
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

std::optional<QString> VdirCalendarStore::eventPath(const std::string& identifier) const {
    auto path = qText(identifier);
    QFileInfo info(path);
    if (!info.isAbsolute() || QDir::cleanPath(path) != path || !path.endsWith(".ics") ||
        info.fileName().startsWith('.'))
        return std::nullopt;
    auto folder = info.absolutePath().toStdString();
    for (auto& root : roots_)
        if (QFileInfo(qText(folder)).absolutePath() == root && QFileInfo(qText(folder)).isDir())
            return path;
    return std::nullopt;
}

std::optional<IcsEvent> VdirCalendarStore::read(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CalendarStoreError("the file " + path.toStdString() + " cannot be read");
    auto bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CalendarStoreError("the file " + path.toStdString() + " cannot be read");
    std::string reason;
    auto event = IcsEvent::parse(bytes.toStdString(), calendar_, reason);
    if (!event) {
        auto key = path + "@" + QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
        if (reported_.insert(key).second)
            say(path + " skipped, " + qText(reason));
    }
    return event;
}

std::optional<IcsEvent> VdirCalendarStore::readForWrite(const QString& path) const {
    try {
        return read(path);
    } catch (const CalendarStoreError& error) {
        say(QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

StoreEvent VdirCalendarStore::identified(StoreEvent event, const QString& path) const {
    event.eventIdentifier = path.toStdString();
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
                    if (auto file = read(path))
                        for (auto& occurrence : file->occurrences(from, to))
                            found.push_back(identified(occurrence, path));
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

std::optional<StoreEvent> VdirCalendarStore::event(const std::string& identifier) const {
    auto path = eventPath(identifier);
    if (!path || !present(*path))
        return std::nullopt;
    auto file = read(*path);
    if (!file)
        return std::nullopt;
    auto first = file->first();
    if (!first)
        return std::nullopt;
    return identified(*first, *path);
}

std::vector<StoreEvent>
VdirCalendarStore::eventsWithExternalId(const std::string& externalId) const {
    std::vector<StoreEvent> found;
    for (auto& calendar : calendars())
        for (auto& path : eventFiles(qText(calendar.id)))
            if (auto file = read(path); file && file->uid() == externalId)
                if (auto first = file->first())
                    found.push_back(identified(*first, path));
    return found;
}

bool VdirCalendarStore::refresh(StoreEvent& event) const {
    if (!event.eventIdentifier)
        return false;
    auto path = eventPath(*event.eventIdentifier);
    if (!path || !present(*path))
        return false;
    auto file = read(*path);
    if (!file)
        return false;
    auto occurrence =
        event.occurrenceDate ? file->occurrence(*event.occurrenceDate) : file->first();
    if (!occurrence)
        return false;
    event = identified(*occurrence, *path);
    return true;
}

QString VdirCalendarStore::freePath(const QString& folder, const std::string& uid) const {
    auto base = folder + "/" + safeFileName(uid);
    auto path = base + ".ics";
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + "-" + QString::number(n) + ".ics";
    return path;
}

bool VdirCalendarStore::write(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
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
        auto file = IcsEvent::make(uid, event, calendar_);
        auto path = freePath(folder, uid);
        if (!write(path, file.text()))
            return false;
        event = identified(*file.first(), path);
        changed();
        return true;
    }
    auto path = eventPath(*event.eventIdentifier);
    if (!path || !writable(QFileInfo(*path).absolutePath().toStdString()))
        return false;
    if (!saveChange(event, span, *path))
        return false;
    changed();
    return true;
}

bool VdirCalendarStore::saveChange(StoreEvent& event, EventSpan span, const QString& path) {
    auto file = readForWrite(path);
    if (!file)
        return false;
    auto originalStart = event.occurrenceDate.value_or(*event.start);
    auto first = file->first();
    if (!first || !file->occurrence(originalStart))
        return false;
    auto folder = QFileInfo(path).absolutePath();
    bool movesCalendar = folder.toStdString() != *event.calendarId;
    bool wholeEvent = !file->repeats() ||
                      (span == EventSpan::futureEvents && first->occurrenceDate == originalStart);
    if (movesCalendar && !wholeEvent)
        return false;
    if (wholeEvent) {
        file->setAll(event, originalStart);
        auto target = movesCalendar ? freePath(qText(*event.calendarId), file->uid()) : path;
        if (!write(target, file->text()))
            return false;
        if (movesCalendar && !QFile::remove(path)) {
            QFile::remove(target);
            return false;
        }
        event = identified(*file->first(), target);
        return true;
    }
    if (span == EventSpan::thisEvent) {
        file->setOccurrence(event, originalStart);
        if (!write(path, file->text()))
            return false;
        event = identified(*file->occurrence(originalStart), path);
        return true;
    }
    auto uid = newUuid();
    auto rest = file->restFrom(originalStart, uid, event);
    file->endBefore(originalStart);
    auto restPath = freePath(folder, uid);
    if (!write(restPath, rest.text()))
        return false;
    if (!write(path, file->text())) {
        QFile::remove(restPath);
        return false;
    }
    event = identified(*rest.first(), restPath);
    return true;
}

bool VdirCalendarStore::remove(const StoreEvent& event, EventSpan span) {
    if (!event.eventIdentifier || !event.start)
        return false;
    auto path = eventPath(*event.eventIdentifier);
    if (!path || !writable(QFileInfo(*path).absolutePath().toStdString()))
        return false;
    auto file = readForWrite(*path);
    if (!file)
        return false;
    auto originalStart = event.occurrenceDate.value_or(*event.start);
    auto first = file->first();
    if (!first || !file->occurrence(originalStart))
        return false;
    bool whole = !file->repeats() ||
                 (span == EventSpan::futureEvents && first->occurrenceDate == originalStart);
    if (!whole) {
        if (span == EventSpan::futureEvents)
            file->endBefore(originalStart);
        else
            file->exclude(originalStart);
        whole = !file->first().has_value();
    }
    bool done = whole ? QFile::remove(*path) : write(*path, file->text());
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
