#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace norvalle {

// Finds the changes in folders that no watch tells of. Each sweep reads each folder's
// entries in one pass and examines each (links followed, no file opened), and keeps one
// digest of the folder and its entries to compare with at the next sweep: a few bytes a
// folder, however many files it holds. Used by one thread at a time.
class FolderSweep {
public:
    // The folders among `folders` that changed since the previous sweep looked at them: an
    // entry made, removed, renamed, written or changed in its permissions or owner; the
    // folder itself changed so, replaced, or become listable or unlistable. An entry that is
    // a folder counts only by its name and inode, so that a calendar's files changing do not
    // change its root. A folder not swept before is only looked at, for later sweeps to
    // compare with; folders not among `folders` are forgotten.
    std::vector<QString> changedAmong(const std::vector<QString>& folders);

private:
    std::map<QString, std::uint64_t> digests_;
};

} // namespace norvalle
