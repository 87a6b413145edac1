#pragma once

#include "app/storage/BookFailure.hpp"
#include "app/storage/BookFault.hpp"
#include "app/storage/BookMemoryRow.hpp"
#include "app/storage/BookSalvage.hpp"
#include "app/storage/BookUnavailability.hpp"
#include "app/storage/DeviceEntries.hpp"
#include "app/storage/FileMove.hpp"
#include "app/storage/HeldBookFiles.hpp"
#include "app/storage/SalvagedBook.hpp"
#include "app/storage/SalvagedLines.hpp"
#include "app/storage/StatementCache.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;

namespace norvalle {

// The book's SQLite file: the connection, the opening sequence with schema creation,
// setting a damaged or foreign file aside, and the statement runner, which prepares
// each statement once per connection. Not thread-safe: the book database uses it from
// its own worker thread only.
class BookFile {
public:
    enum class Column { book, account };
    enum class Opening { opened, damaged, rebuilt, unavailable };
    using Parameter = std::optional<std::string_view>;

    explicit BookFile(std::filesystem::path url,
                      const FileMoveCalls& moves = FileMoveCalls::system());
    ~BookFile();
    BookFile(const BookFile&) = delete;
    BookFile& operator=(const BookFile&) = delete;

    // Opens the file, creating the schema in a new one. What the file holds is read
    // before anything is written to it: a file that does not open as a database, or an
    // SQLite file that holds something other than a book, is set aside unchanged and a
    // new book built (`rebuilt`); a file whose pages fail SQLite's quick check, or whose
    // reading meets damage, is left open for reading what can still be read, nothing
    // written to it (`damaged`); any other failure leaves the file in place and the book
    // closed (`unavailable`).
    Opening open();
    // Moves the file and its companions aside, as they are, under a name not yet taken
    // and builds a new, empty book. When they cannot all be moved, those moved go back,
    // no book is made and the file stays closed (`unavailable`), unchanged.
    Opening setAside(const std::string& reason);
    // Closes the connection after a failure that is not damage; the file stays.
    void leaveInPlace(const BookFailure& failure);
    // The failure as the file bears it out: SQLite reports some failed reads as a
    // malformed image, and a read that failed in passing leaves a file whose pages
    // hold. Damage that the file's quick check, made again on a connection of its own,
    // does not find is the disk's input or output error, and damage read while the book's
    // files were replaced is that replacement; any other failure is as given.
    BookFailure checkedAgainstFile(const BookFailure& failure) const;

    bool isOpen() const { return db_ != nullptr; }
    // Whether the book opened passes SQLite's quick check, which runs beside the first
    // reading of a book in WAL mode: waits for it. False makes the book `damaged`, as
    // an opening that found it so, to be set aside before anything is written to it.
    bool isIntact();
    // The file did not exist when it was opened, or was just rebuilt.
    bool isNew() const { return isNew_; }
    // Why the book is closed, when it is.
    const std::optional<std::string>& unavailable() const { return unavailable_; }
    // What keeps it closed, in the terms the window tells a user, when it is.
    const std::optional<BookFault>& unavailableFault() const { return unavailableFault_; }
    // What stands in the book's place when that keeps it closed; `fault` otherwise.
    BookUnavailability::Cause unavailableCause() const { return unavailableCause_; }
    // Where the last damaged file was set aside, until it is taken: the window tells of
    // it once.
    std::optional<std::filesystem::path> takeSetAsideFile() {
        return std::exchange(setAsideFile_, {});
    }
    // What made the file last opened `damaged`.
    const std::string& damage() const { return damage_; }
    // The journal_memory row read by the last successful open (none when the table is empty).
    const std::optional<BookMemoryRow>& memoryAtOpen() const { return memoryAtOpen_; }
    const std::filesystem::path& url() const { return url_; }

    // Runs one statement with its parameters bound as text (or NULL); returns the
    // number of rows it changed. Throws BookFailure.
    int execute(const char* sql, std::initializer_list<Parameter> parameters = {});
    // Line key ("tbl/id") to text of one column, for rows where it is not NULL.
    std::unordered_map<std::string, std::string> readLines(Column column);
    // The same rows handed to visit(key, text) as they are read, without keeping them;
    // both views end with the call. Returns how many rows read with a column missing,
    // which only a damaged file holds.
    std::size_t forEachLine(Column column,
                            const std::function<void(std::string_view, std::string_view)>& visit);
    // After an opening, a reading or a write that found the file damaged, for `reason`:
    // reads every row that still reads (through SQLite, then, where it stops at the
    // damage, from the pages of the file set aside), sets the file aside as it is, and
    // writes those rows as they were, with the memory row, into the new book. When any
    // row was lost, the account copy is not kept and the memory row keeps only its
    // owner: the journal starts over.
    // The new book is made beside the book and moved into its place only once whole; a
    // marker beside the book names the file set aside until then.
    std::pair<Opening, BookSalvage> setAsideKeepingWhatReads(const std::string& reason);
    // Where a salvage stopped before its new book took the book's place (a kill, a power
    // cut), makes it again from the file set aside, before anything opens the book: the
    // opening and what it salvaged (`resumed`). None when no salvage was under way.
    std::optional<std::pair<Opening, BookSalvage>> resumeInterruptedSalvage();
    // The book text of one line; none when the line is absent or holds no book text.
    std::optional<std::string> readBookLine(std::string_view key);
    void writeMemoryRow(const BookMemoryRow& row);
    // The device entries (key to text); none when the book has no table of them yet.
    DeviceEntries readDeviceEntries();
    // Sets each entry, or removes it where its text is none, making the table first in a
    // book that has none. Within a transaction.
    void writeDeviceEntries(const DeviceEntryChanges& changes);

    // BEGIN IMMEDIATE, the body, COMMIT; ROLLBACK when the body or the commit fails,
    // whose failure is then thrown on. Right before the commit, the paths of the book, of
    // its folder and of its lock must still name the files the book holds (lost files,
    // below); the commit fails otherwise, and so does any failure found while they do not.
    void transaction(const std::function<void()>& body);
    enum class Checkpoint {
        done,    // the log's every commit is in the file
        blocked, // a reader still needs some frames, or the disk refused: try again later
        notHeld, // no connection, or the files are not this copy's book: nothing is written
    };
    // Copies the log's commits into the file, without waiting for readers.
    Checkpoint checkpoint();

private:
    // A log this long goes into the file at the commit that makes it so.
    static constexpr std::uint64_t checkpointFrames = 256;
    static int onLogCommit(void* file, sqlite3* db, const char* name, int frames);
    // Whether a transaction writes the writer's mark: only when it changed a row, as a
    // commit that changed none writes nothing; the new schema's always.
    enum class Marking { whenRowsChange, always };
    void transaction(const std::function<void()>& body, Marking marking);
    // Opens the files at the paths when they hold what this copy wrote under new inodes
    // (a backup tool copying the same bytes anew), so that no write goes to files no path
    // names any more.
    void followFilesCopiedAnew();
    // What an opened file holds, as far as its schema tells.
    enum class Contents { nothing, book, somethingElse };

    void connect();
    void configure();
    Contents readContents(int userVersion);
    // Why the book cannot be opened for what stands at its path, before SQLite touches it.
    std::optional<BookUnavailability::Cause> obstacleAtPath() const;
    // Whether a table has a column, unknown to this version, that every insert must fill.
    bool requiresUnknownColumns();
    // Fails when the file, opened, cannot be written.
    void requireWritable();
    Opening openedDamaged(const std::string& reason);
    // Moves the file, its -wal and its -shm, those that are there, to `target` with the
    // same suffixes; 0, else the errno of the move that failed, those moved then back.
    int moveWithCompanions(const std::string& target);
    std::string readJournalMode();
    void refuse(BookUnavailability::Cause cause, const std::string& message);
    // Whether the table has every one of the columns named.
    bool hasColumns(std::string_view table, std::span<const std::string_view> names);
    void createSchema();
    StatementCache::Lease statement(std::string_view text);
    int readUserVersion();
    int readCacheSize();
    std::optional<BookMemoryRow> readMemoryRow();
    // Every row of the line table that SQLite still reads of the damaged book.
    SQLiteLinesRead readLinesThatRead();
    // Moves the book and its companions aside (setAside); for a salvage, with a marker
    // beside it naming the file set aside until the new book takes the book's place.
    // False, the book refused, when they cannot all move.
    bool moveAside(const std::string& reason, bool forSalvage);
    // Makes the new book of what reads of the file set aside at `setAside` and of what
    // SQLite read of it, beside the book, and moves it into the book's place once whole;
    // false, the book left closed and the marker kept, when it cannot be made or placed.
    std::pair<bool, BookSalvage> salvageFrom(const std::filesystem::path& setAside,
                                             SQLiteLinesRead sqlite, SalvagedBook book);
    std::filesystem::path salvageMarkerPath() const;
    std::filesystem::path salvageFilePath() const;
    // Closes the book, unavailable for `failure`, after it was set aside.
    void unavailableAfter(const BookFailure& failure);
    // The device entries of a damaged book, as far as they read.
    DeviceEntries readDeviceEntriesThatRead();
    // Closes the connection; without writing anything when the book's files were replaced,
    // and then with the log this book wrote moved out of the way of the file now at the
    // path (HeldBookFiles).
    void close();
    // Throws BookFailure with its obstacle when the book's files are lost: the book or its
    // folder no longer at its path, or its lock file removed and taken by another, which
    // holds until the book is opened again. A lock file removed is made again first.
    void requireFilesHeld();
    // Whether SQLite's own look finds the path naming the file the connection opened.
    bool pathNamesOpenedFile() const;
    // Closes without the checkpoint SQLite makes when its last connection ends, so
    // that a file this program must not change keeps every byte.
    void closeWithoutWriting();
    std::string errorMessage() const;
    int systemErrno() const;
    // The connection's last failure with the result code `result`.
    BookFailure failure(int result) const;

    std::filesystem::path url_;
    FileMoveCalls moves_;
    sqlite3* db_ = nullptr;
    StatementCache statements_;
    bool isNew_ = false;
    std::optional<std::string> unavailable_;
    std::optional<BookFault> unavailableFault_;
    BookUnavailability::Cause unavailableCause_ = BookUnavailability::Cause::fault;
    std::optional<std::filesystem::path> setAsideFile_;
    std::string damage_;
    std::optional<BookMemoryRow> memoryAtOpen_;
    // A write-ahead log was beside the file before it was opened: it is the file's own.
    bool hadLog_ = false;
    std::future<bool> intactCheck_;
    HeldBookFiles held_;
    // This connection's writer mark: its run, the commits it made, and the frames its log
    // held at the last commit.
    std::string run_;
    std::uint64_t commits_ = 0;
    std::uint64_t logFrames_ = 0;
    bool hasMarkTable_ = false;
    // Another took the book's lock: nothing is written until the book is opened again.
    std::optional<BookFailure> lockTaken_;
    // Test builds look at the files held (tests/support/BookFaults.hpp).
    friend struct BookFaults;
};

// Splits a line key at its first "/" into table and identifier.
std::pair<std::string_view, std::string_view> splitLineKey(std::string_view key);

} // namespace norvalle
