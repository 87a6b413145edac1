// The vdir reader's live look: the asked events and their calendars, read from the
// folders as they are now, in one listing of the roots.
#include "app/services/VdirEventId.hpp"
#include "app/services/VdirFolders.hpp"
#include "app/services/VdirReader.hpp"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <set>

namespace norvalle {

namespace {

// What one look found of the roots: the calendars of those that list, and for each root
// the first thing in it that could not be read.
struct LookedRoots {
    std::vector<QString> roots;
    std::map<std::string, StoreCalendar> calendars;
    std::map<QString, std::string> unlisted;
    std::map<QString, std::string> unread;
    // The roots that are not there: a calendar they would hold is not known to be gone.
    std::map<QString, std::string> absent;

    // The root that holds the path (a calendar folder or an event file); none outside them.
    std::optional<QString> rootOf(const std::string& path) const {
        const QString text = QString::fromStdString(path);
        for (auto& root : roots)
            if (text.startsWith(root + "/"))
                return root;
        return std::nullopt;
    }
    // What makes the place of `path` unknown: its root could not be listed.
    std::optional<std::string> unlistedAt(const std::optional<std::string>& path) const {
        return problemAt(unlisted, path);
    }
    // What makes the calendar at `path` unknown: its root could not be listed, or is not
    // there (a drive not mounted yet).
    std::optional<std::string> calendarUnknownAt(const std::string& path) const {
        auto problem = unlistedAt(path);
        return problem ? problem : problemAt(absent, path);
    }
    std::optional<std::string> problemAt(const std::map<QString, std::string>& problems,
                                         const std::optional<std::string>& path) const {
        auto root = path ? rootOf(*path) : std::nullopt;
        auto found = root ? problems.find(*root) : problems.end();
        return found == problems.end() ? std::nullopt : std::optional(found->second);
    }
    // What leaves the search of a UID unknown: something unread in a root that could hold
    // the event, which are those of its file and its calendar, else all.
    std::optional<std::string> unreadFor(const LiveQuestion& question) const {
        std::set<QString> places;
        for (auto& path : {question.identifier, question.calendarId})
            if (auto root = path ? rootOf(*path) : std::nullopt)
                places.insert(*root);
        for (auto* problems : {&unlisted, &unread})
            for (auto& [root, problem] : *problems)
                if (places.empty() || places.contains(root))
                    return problem;
        return std::nullopt;
    }
};

} // namespace

std::vector<LiveAnswer> VdirReader::look(const std::vector<QString>& roots,
                                         const std::vector<LiveQuestion>& questions,
                                         const DayBridge& zone, Wait wait) {
    LookedRoots looked{roots, {}, {}, {}, {}};
    for (auto& root : roots) {
        // Looked at before and after the listing: a folder that goes or comes back while
        // it is listed (a drive unmounted or mounted) lists none of its calendars, which
        // would read as gone rather than away.
        const bool wasThere = QFileInfo::exists(root);
        try {
            for (auto& calendar : calendarsOf(root))
                looked.calendars.emplace(calendar.id, calendar);
        } catch (const CalendarStoreError& error) {
            looked.unlisted.emplace(root, error.what());
            sayOnce(root, QString::fromUtf8(error.what()));
        }
        if (!wasThere || !QFileInfo::exists(root))
            looked.absent.emplace(root,
                                  "the account folder " + root.toStdString() + " is not there");
    }
    std::vector<LiveAnswer> answers(questions.size());
    std::vector<std::optional<StoreEvent>> found(questions.size());

    // Each event by its file, in a calendar that is there.
    for (std::size_t at = 0; at < questions.size(); ++at) {
        const auto& identifier = questions[at].identifier;
        if (!identifier)
            continue;
        if (auto problem = looked.unlistedAt(identifier)) {
            answers[at].event = StoreLookup<StoreEvent>::failure(*problem);
            continue;
        }
        const auto id = VdirEventId::parse(*identifier);
        const QFileInfo file(id.path);
        if (!file.isAbsolute() || QDir::cleanPath(id.path) != id.path ||
            !looked.calendars.contains(file.absolutePath().toStdString()) ||
            !id.path.endsWith(".ics") || file.fileName().startsWith('.') ||
            !(file.exists() || file.isSymLink()))
            continue;
        try {
            found[at] = readOccurrenceOf(id.path, id.uid, zone, wait);
        } catch (const CalendarStoreError& error) {
            answers[at].event = StoreLookup<StoreEvent>::failure(error.what());
        }
    }

    // The events not found by their files, by UID, in one walk of the event files.
    std::map<std::string, std::vector<std::size_t>> sought;
    std::vector<bool> searched(questions.size(), false);
    for (std::size_t at = 0; at < questions.size(); ++at)
        if (!found[at] && !answers[at].event.couldNotLook() && questions[at].externalId) {
            sought[*questions[at].externalId].push_back(at);
            searched[at] = true;
        }
    // Every file is read, also once each UID is found: one that cannot be read could
    // hold the UID too.
    const bool walks = !sought.empty();
    for (auto calendar = looked.calendars.begin(); walks && calendar != looked.calendars.end();
         ++calendar) {
        const QString folder = QString::fromStdString(calendar->first);
        const QString root = *looked.rootOf(calendar->first);
        std::vector<QString> paths;
        try {
            paths = VdirFolders::eventFiles(folder);
        } catch (const CalendarStoreError& error) {
            looked.unread.emplace(root, error.what());
        }
        for (auto& path : paths) {
            try {
                std::optional<std::string> unread;
                for (auto& [uid, first] : firstOccurrencesIn(path, sought, zone, wait, unread)) {
                    for (auto at : sought.at(uid))
                        found[at] = first;
                    sought.erase(uid);
                }
                // A file skipped could hold the UID as one that cannot be read could.
                if (unread)
                    looked.unread.emplace(root, *unread);
            } catch (const CalendarStoreError& error) {
                looked.unread.emplace(root, error.what());
            }
        }
    }

    for (std::size_t at = 0; at < questions.size(); ++at) {
        auto& answer = answers[at];
        if (answer.event.couldNotLook()) {
            // Its calendar is not looked at either: the pass decides nothing on it.
            answer.calendar = StoreLookup<StoreCalendar>::failure(answer.event.reason());
            continue;
        }
        // A search by UID that met a place it could not read could have found another
        // event of that UID there first.
        if (auto problem = searched[at] ? looked.unreadFor(questions[at]) : std::nullopt) {
            answer.event = StoreLookup<StoreEvent>::failure(*problem);
            answer.calendar = StoreLookup<StoreCalendar>::failure(*problem);
            continue;
        }
        std::optional<std::string> calendarId = questions[at].calendarId;
        if (found[at]) {
            if (found[at]->calendarId)
                calendarId = found[at]->calendarId;
            answer.event = StoreLookup<StoreEvent>::found(std::move(*found[at]));
        }
        if (!calendarId)
            continue;
        if (auto there = looked.calendars.find(*calendarId); there != looked.calendars.end())
            answer.calendar = StoreLookup<StoreCalendar>::found(there->second);
        else if (auto problem = looked.calendarUnknownAt(*calendarId))
            answer.calendar = StoreLookup<StoreCalendar>::failure(*problem);
        else
            answer.calendar = StoreLookup<StoreCalendar>::absent();
    }
    return answers;
}

} // namespace norvalle
