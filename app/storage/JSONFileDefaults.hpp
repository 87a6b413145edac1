#pragma once

#include "app/storage/NewestValueWriter.hpp"
#include "app/storage/UserDefaults.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace norvalle {

// The user defaults of the application: one JSON object in a file of the user's
// configuration folder, with the launch arguments laid over it for this run.
//
// Every write replaces the whole file atomically (a temporary file beside it, then a
// rename, the data synced to the disk first, every step checked: CheckedFileWrite) with
// mode 0600, so a crash or a full disk leaves either the old or the new file. A write that fails is
// reported on a diagnostic line, once until a write lands or fails for another reason, and the
// value is still held for the run.
//
// No write replaces a file that did not read before it is kept aside byte for byte beside it
// (KeptAsideFile), said once on a diagnostic line as the defaults are made, readFailed() telling
// of it when none of its values are used:
// - a file that does not read as a JSON object is copied aside; what a lenient read still finds
//   in it (past a byte order mark or trailing commas) is used, else the built-in defaults, and
//   the file stays as it is until the next write;
// - a file that is not read at all (larger than maximumFileSize, or one that does not open or
//   read) is moved aside whole, never copied, so that a file of gigabytes costs a rename and
//   one the user cannot read is kept as it is; the built-in defaults are used;
// - where nothing can be kept aside (neither a copy nor a move lands), the file is left as it
//   is and changes are held for the run only.
// Something that is not a regular file (a folder, a FIFO, a device) is not the program's to
// replace: it is left as it is and changes are held for the run only.
//
// A link is written through to its target only when the target is a settings file this
// program wrote: a regular file that reads as a JSON object (or is empty, which loses nothing).
// A link to anything else (another text, a file that does not read, a folder, a device) is
// the user's, and so is its target: both are left as they are for the whole run, what can be
// read of the target is used, and changes are held for the run only. Replacing the link by a
// file of its own would keep the target but silently cut the link the user made, say from a
// folder of dotfiles; a link to nothing is left so too, since a write would make the link's
// target (and a target that appears later, say on a disk mounted after the start, would be
// overwritten by values that never read it). The diagnostic line says what to mend.
//
// The hidden files that writes killed before their rename left beside the file are removed
// as the defaults are made, once they are old enough that no write can still be making
// them (see LeftoverTemporaryFiles).
//
// Launch arguments win over the file for reading; writing and removing a key change
// the file only, so an argument never reaches it.
//
// A change is seen by every read at once. The file is written either at once, on the
// thread that made the change, or in the background: a thread of the object's own
// writes the values as they stand after the newest change, so that a burst of changes
// costs one or two writes and the window never waits for the disk (a rewrite and sync
// of the file on a network home). Then flush() waits for the file, and the destructor
// writes what is still waiting. A background write that fails is made again a few
// seconds later, at the next flush and at the end, so that a disk that was full for a
// while keeps the changes made meanwhile.
class JSONFileDefaults : public UserDefaults {
public:
    enum class Writes { atOnce, inTheBackground };

    explicit JSONFileDefaults(std::filesystem::path file,
                              std::map<std::string, std::string> launchArguments = {},
                              Writes writes = Writes::atOnce);

    // $XDG_CONFIG_HOME/Norvalle/defaults.json (~/.config when the variable is unset).
    static std::filesystem::path standardFile();

    // Files larger than this are refused as unreadable.
    static constexpr std::uintmax_t maximumFileSize = 16 * 1024 * 1024;

    std::optional<JSONValue> value(const std::string& key) const override;
    void setValue(const std::string& key, JSONValue value) override;
    void setValues(std::vector<std::pair<std::string, JSONValue>> values) override;
    void remove(const std::string& key) override;
    bool readFailed() const override { return readFailed_; }
    void flush() override;

    // Called on the thread that wrote, after each write of the file (landed or not).
    // For tests that look at where and how often the file is written; set before the
    // first change.
    void setOnWritten(std::function<void()> written) { onWritten_ = std::move(written); }

private:
    // Removes the hidden files beside the file that its writes, and those of the files kept
    // aside, left when they were killed before their rename (LeftoverTemporaryFiles).
    void removeLeftovers();
    void read();
    // Uses what can still be read of a text that does not read as a JSON object and
    // keeps the text aside, or holds the changes for the run when it cannot or when the
    // text is a link's target.
    void recover(const std::string& text, const std::string& failure, bool isLink);
    // Keeps the file, which was not read for `problem`, aside by moving it.
    void moveAside(const std::string& problem);
    // Says `said` and `outcome`, and keeps the file from being written for the run.
    void holdForTheRun(const std::string& said, const std::string& outcome);
    void salvageDeviceIdentity(const std::string& text);
    // Writes the values as they now stand, at once or through the writer.
    void store();
    // Whether the file now holds `values`.
    bool write(const JSONValue& values);
    void reportWriteFailure(std::string message);

    std::filesystem::path file_;
    std::map<std::string, std::string> launchArguments_;
    JSONValue stored_ = JSONValue::object();
    bool readFailed_ = false;
    bool heldForTheRun_ = false;
    std::function<void()> onWritten_;
    // The failure said last, not said again until a write lands; used by the writing
    // thread only.
    std::string lastWriteFailure_;
    // Last: its thread writes through the members above until it ends.
    std::unique_ptr<NewestValueWriter> writer_;
};

} // namespace norvalle
