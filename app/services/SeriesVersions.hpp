#pragma once

// The versions of one event that several files of a calendar hold, and which stands.

#include "app/services/HeldEventFiles.hpp"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace norvalle {

// The series each held file of some calendars writes, by calendar folder and UID. Of the
// files of one calendar holding a series of one UID, the one of the newest version stands
// (RFC 5546 §2.1.5): the higher SEQUENCE, then the later DTSTAMP, then the file written
// last, then the later path; the others' components of that UID give nothing, so that a
// newer version, or a cancellation, replaces the old one wherever it overlaps. Changed
// occurrences held in a file without their series are not versions of a series
// (OccurrencesApart). Not safe to use from two threads at once.
class SeriesVersions {
public:
    // Notes the series of the reading of the file at `path`.
    void put(const QString& path, const HeldEventFile& held);
    // Takes out what `put` noted of this reading of the file.
    void drop(const QString& path, const HeldEventFile& held);
    // The UIDs whose series in the file at `path`, as `held` reads it, another file of its
    // calendar supersedes.
    std::set<std::string> supersededIn(const QString& path, const HeldEventFile& held) const;

private:
    // What orders versions: revision, then time written, then path.
    using Order = std::tuple<std::int64_t, std::int64_t, std::int64_t, QString>;
    // By calendar folder and UID, each file's version.
    std::map<std::pair<QString, std::string>, std::map<QString, Order>> versions_;
    // How many of them more than one file holds.
    std::size_t contested_ = 0;
};

} // namespace norvalle
