// The standing version of an event among the files of a calendar.
#include "app/services/SeriesVersions.hpp"

namespace norvalle {

namespace {

// "/calendars/home/a.ics" gives "/calendars/home", so only files lying directly in the same folder
// compete.
QString calendarOfFile(const QString& path) {
    return path.left(path.lastIndexOf('/'));
}

} // namespace

// An earlier reading of the same path must be dropped first: with two files under a UID,
// overwriting one leaves the size at 2 and would count the UID as contested twice.
void SeriesVersions::put(const QString& path, const HeldEventFile& held) {
    for (const auto& [uid, revision] : held.series) {
        auto& files = versions_[{calendarOfFile(path), uid}];
        files[path] =
            Order{revision.first, revision.second, held.version.modifiedNanoseconds, path};
        if (files.size() == 2)
            ++contested_;
    }
}

// Needs the reading that was put, since its UIDs lead to the entries. Going from three files to
// two leaves the UID contested; only the step from two to one lowers the count.
void SeriesVersions::drop(const QString& path, const HeldEventFile& held) {
    for (const auto& each : held.series) {
        auto found = versions_.find({calendarOfFile(path), each.first});
        if (found == versions_.end())
            continue;
        if (found->second.erase(path) > 0 && found->second.size() == 1)
            --contested_;
        if (found->second.empty())
            versions_.erase(found);
    }
}

std::set<std::string> SeriesVersions::supersededIn(const QString& path,
                                                   const HeldEventFile& held) const {
    std::set<std::string> superseded;
    // Most calendars hold each event in one file: nothing to look up then.
    if (contested_ == 0)
        return superseded;
    for (const auto& each : held.series) {
        auto found = versions_.find({calendarOfFile(path), each.first});
        if (found == versions_.end() || found->second.size() < 2)
            continue;
        const auto own = found->second.find(path);
        if (own == found->second.end())
            continue;
        // Tuples compare member by member, so sequence 3 beats sequence 2 whatever the stamps. The
        // path comes last and differs between files, so there is no tie and exactly one file of a
        // contested UID is not superseded.
        for (const auto& [other, order] : found->second)
            if (other != path && order > own->second) {
                superseded.insert(each.first);
                break;
            }
    }
    return superseded;
}

} // namespace norvalle
