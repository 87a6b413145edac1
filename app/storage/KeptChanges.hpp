#pragma once

// The changes of a run kept aside in a file beside the book, once the book at its path is
// no longer the one the run wrote: the lines it saved there and those it could not write,
// each as its text, so that no change the run made lives only in a log set aside. The next
// start brings them into the book at the path, as a sync brings in another device's lines.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

class KeptChanges {
public:
    // Line key ("tbl/id") to the line's book text.
    using Lines = std::map<std::string, std::string>;

    explicit KeptChanges(std::filesystem::path dataFolder);

    // Adds `lines` to those kept, replacing the older text of a key, and writes the file
    // anew when that changed it: synced, or the old file left as it was. False when it
    // could not be written (reported).
    bool keep(const Lines& lines);
    // The keys kept so far and the file that holds them, once written.
    const Lines& lines() const { return lines_; }
    const std::optional<std::filesystem::path>& file() const { return file_; }
    // The next keep starts a file of its own.
    void close();

    // The kept files of `dataFolder`, oldest first.
    static std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dataFolder);
    // The lines of a kept file; none when it does not read as one (reported).
    static std::optional<Lines> read(const std::filesystem::path& file);

private:
    std::filesystem::path dataFolder_;
    Lines lines_;
    std::optional<std::filesystem::path> file_;
};

} // namespace norvalle
