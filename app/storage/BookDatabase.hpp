#pragma once

#include "app/storage/BookFile.hpp"
#include "app/storage/BookMirror.hpp"
#include "app/storage/BookQueue.hpp"
#include "app/storage/BookSalvage.hpp"
#include "app/storage/DeviceEntries.hpp"
#include "app/storage/KeptChanges.hpp"
#include "app/storage/RescuedChanges.hpp"
#include "app/storage/UnconfirmedSaves.hpp"
#include "app/storage/UnsavedLines.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/JournalMemory.hpp"
#include "core/records/GlobalState.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {

// The book: the user's state, the account copy and the journal memory in one SQLite
// file, with every write sent as differences against a mirror of what the file holds
// (BookMirror: the state a load hands out is not kept twice).
// All SQLite work runs on the book's own worker thread (the queue); the operations
// marked "on the queue" must be reached through sync, submit or perform.
class BookDatabase {
public:
    // The journal memory as the book keeps it.
    struct Memory {
        JournalMemory journal;
        bool sendMassDeletion = false;
        std::string owner;

        static Memory initial() { return {}; }
        bool operator==(const Memory&) const = default;
    };

    // The one error that leaves the book: it cannot be used, for `reason`, which
    // `fault` tells in the terms the window uses, and `cause` where something other than
    // a book stands in its place.
    struct Unavailable : std::runtime_error {
        Unavailable(std::string reason, BookFault fault,
                    BookUnavailability::Cause cause = BookUnavailability::Cause::fault)
            : std::runtime_error(reason), reason(std::move(reason)), fault(std::move(fault)),
              cause(cause) {}
        std::string reason;
        BookFault fault;
        BookUnavailability::Cause cause;
    };

    // Touches nothing: the file is opened by the first load, which its owner asks for
    // only under the single-instance lock (or by the first write where no load comes).
    explicit BookDatabase(std::filesystem::path url);
    ~BookDatabase();
    BookDatabase(const BookDatabase&) = delete;
    BookDatabase& operator=(const BookDatabase&) = delete;

    // The line keys that one committed change wrote or tombstoned ("tbl/id"; a record
    // and its tombstone share their key).
    using TouchedKeys = std::set<std::string>;

    // The line keys of the account copy that may differ from the copy readMemory gave
    // when accountRevision() was `revision`: while nothing else wrote the copy since,
    // only they are compared when it is stored.
    struct AccountLines {
        std::uint64_t revision = 0;
        std::set<std::string> keys;
    };

    // Queues the write of the whole state as its differences and returns at once.
    // With the keys a committed change touched, only those keys are compared against
    // the written mirror; the state must otherwise equal the last one saved. Without
    // them (merged states, imports) the whole state is compared.
    //
    // Every save carries the device entries' changes handed with it: they are written in
    // the same transaction as the state's lines, and a write that fails keeps them for the
    // next one.
    void saveBook(GlobalState state, std::optional<TouchedKeys> touchedKeys = std::nullopt,
                  DeviceEntryChanges device = {});
    // Queues the write of the lines under `keys` only and returns at once: `touched`
    // holds what the state holds under them (BookLine::restricted), and the other lines
    // are left as they are. This keeps a committed change from copying the whole state;
    // while the book wants a whole state, the lines are written and it still wants one.
    void saveChanges(GlobalState touched, TouchedKeys keys, DeviceEntryChanges device = {});
    // Queues the write of device entries alone and returns at once.
    void saveDevice(DeviceEntryChanges device);
    // The lines the caller changed that no save handed since: the caller tells its changes,
    // saveBook and saveChanges take what they hand. From the thread that saves.
    UnsavedLines& unsavedLines() { return unsaved_; }
    const UnsavedLines& unsavedLines() const { return unsaved_; }
    // The saves handed that the book has not said it holds: the thread that saves tells
    // it what the held reports say (noteHeldThrough). From the thread that saves.
    UnconfirmedSaves& unconfirmedSaves() { return unconfirmed_; }
    const UnconfirmedSaves& unconfirmedSaves() const { return unconfirmed_; }
    // The keys of the lines the file may lack while its disk does not answer: those of the
    // saves it has not said it holds and those changed since; none where that may be any
    // line (a save of the whole state, changes not known by key, or a book that wants a
    // whole state). From the thread that saves.
    std::optional<TouchedKeys> unconfirmedKeys() const;
    // How many saves (saveBook, saveChanges, saveDevice) were handed to the book so far.
    // From the thread that saves.
    std::uint64_t handedSaves() const { return handedSaves_; }
    // Told on the queue after a save whose write landed while the file lacks nothing,
    // with that save's number: the file then holds every change of the saves handed up
    // to it. From any thread; an empty report stops the calls, waiting for one under way.
    using HeldReport = std::function<void(std::uint64_t heldThrough)>;
    void setHeldReport(HeldReport report);
    // On the queue: the device entries as the book will hold them once what it was
    // handed is written.
    DeviceEntries deviceEntries() const;
    // Whether the file may lack changes outside the keys of later saves (a write failed,
    // the book was erased, set aside or never loaded): the next save should hand the
    // whole state to saveBook. Read from any thread.
    bool wantsWholeState() const { return bookNeedsFullComparison_; }

    // What the file may lack of the states its callers handed it: set by a write that
    // fails, gone once a whole state is written (a save of lines alone leaves it, only
    // dropping their keys). Keys the failed writes were sending are named; a failure
    // before any line was compared names none.
    struct Unwritten {
        // The failure that last kept a write out; none while the file holds every change.
        std::optional<BookFailure> failure;
        // The line keys ("tbl/id") the failed writes were sending and no write sent since.
        std::set<std::string> keys;
        // Once the book at the path is no longer the one this copy wrote (replaced, or its
        // lock taken): the keys of every change this copy saved there or could not write,
        // kept aside in `keptFile` for the next start to bring into the book.
        std::set<std::string> keptAside;
        std::optional<std::filesystem::path> keptFile;

        bool holdsChanges() const { return failure.has_value(); }
    };
    // Told on the queue after every write that fails and after every write that lands
    // while changes are unwritten (the last of them with none left); a book whose writes
    // land calls it never.
    using UnwrittenReport = std::function<void(const Unwritten&)>;
    // From any thread; an empty report stops the calls, waiting for one under way.
    void setUnwrittenReport(UnwrittenReport report);
    // On the queue.
    const Unwritten& unwritten() const { return unwritten_; }

    // Runs work(*this) on the queue and waits for its value or exception.
    template <class Work> auto sync(Work work) {
        return queue_.sync([this, work = std::move(work)]() mutable { return work(*this); });
    }
    // Runs work(*this) on the queue without blocking; the future gives its value or
    // exception (Unavailable from readMemory, for one).
    template <class Work> auto perform(Work work) {
        return queue_.submit([this, work = std::move(work)]() mutable { return work(*this); });
    }

    // On the queue. Opens the file anew, whatever an earlier load left, and reads it.
    // Fails with Unavailable when the book cannot be opened; a book that does not read
    // as a database is set aside and an empty state returned; one whose pages fail the
    // quick check is set aside once the rows that still read are read, and those are
    // written into the new book, which is then read (takeSalvage tells how many rows
    // did not read). The state read replaces the caller's: what earlier writes could not
    // write is no longer missing, and a caller told of it is told so.
    GlobalState loadBook();
    // On the queue. Write failures are reported and absorbed: the file and the mirror
    // stay as they were, and the next write sends the same difference again. A write
    // that finds the file damaged sets it aside as opening would, writes what the
    // mirror holds (book, account copy, memory) into a new book and runs again there.
    // The touched keys are a hint as for saveBook; after a failed write, an erase or a
    // set-aside the next book write compares the whole state whatever the hint.
    // True when the write landed.
    bool storeBook(const GlobalState& state,
                   const std::optional<TouchedKeys>& touchedKeys = std::nullopt);
    // On the queue: the lines under `keys` only, as saveChanges hands them; nothing is
    // written when there are none and no device entry waits. True when the write landed.
    bool storeChanges(const GlobalState& touched, const TouchedKeys& keys);
    // On the queue: the last save of a run, of the lines under `keys` (`state` holds them)
    // or, without keys, of the whole state. True when the book then holds every change
    // handed to it.
    bool storeLast(const GlobalState& state, const std::optional<TouchedKeys>& keys);
    // On the queue: what the file lacks of `state` (the lines the failed writes were
    // sending, every line where none was compared yet) with the device entries that wait;
    // none when `state`, holding only the lines under `keys`, lacks some of them.
    std::optional<RescuedChanges> lacking(const GlobalState& state,
                                          const std::optional<TouchedKeys>& keys) const;
    // On the queue, after a load: writes the rescued lines and entries into the book and
    // lays the lines over `state`. The files they came from are removed once the book
    // holds them, now or at a later write of the whole state. A line the book already
    // holds as rescued (a write that landed after its file was written) changes nothing
    // and is not counted.
    struct BroughtIn {
        // The book holds them now.
        bool held = false;
        // The rescued lines that were not in the book as they are.
        std::size_t changed = 0;
    };
    BroughtIn bringIn(const RescuedChanges& rescued, GlobalState& state,
                      std::vector<std::filesystem::path> files);
    // On the queue: a rescue file written of what the book lacks, removed once a write of
    // the whole state lands.
    void keepRescueFile(std::filesystem::path file) { rescueFiles_.push_back(std::move(file)); }
    // True when the write landed.
    bool storePass(const GlobalState& state, const Memory& memory,
                   const std::optional<AccountLines>& accountLines = std::nullopt);
    // The same with the state's lines under `keys` only, as saveChanges takes them.
    bool storePass(const GlobalState& touched, const TouchedKeys& keys, const Memory& memory,
                   const std::optional<AccountLines>& accountLines = std::nullopt);
    void resetAccount(const std::string& owner);
    // False when the write failed (reported, and the flag left as it was).
    bool setSendMassDeletion(bool send);
    // False when the erase failed (reported, and the book left as it was).
    bool erase();
    // On the queue. The memory with the account copy, read from the file only once.
    Memory readMemory();
    // On the queue. The memory as readMemory gives it, its account copy left empty.
    Memory memoryWithoutAccount() const;
    // On the queue. The account copy as readMemory gives it, without copying it; valid
    // until the next write of the book.
    const GlobalState& accountCopy();
    // On the queue. Changes whenever the account copy the book holds does.
    std::uint64_t accountRevision() const { return accountRevision_; }

    // On the queue: whether the book is open, to be read and written.
    bool isOpen() const { return file_.isOpen(); }
    // On the queue: the file did not exist or was just rebuilt.
    bool isNew() const { return file_.isNew(); }
    // On the queue: where a damaged book was last set aside, once; none after it was
    // taken.
    std::optional<std::filesystem::path> takeSetAsideFile() { return file_.takeSetAsideFile(); }
    // On the queue: the keys of the lines the last load left in the file unread.
    const std::vector<std::string>& unreadLineKeys() const { return unreadLineKeys_; }
    // On the queue: how many records the last load left in the file unread, those whose
    // row lost a column included.
    std::size_t unreadRecordCount() const { return unreadLineKeys_.size() + unreadRows_; }
    // On the queue: what the last salvage of a damaged book left behind, once.
    std::optional<BookSalvage> takeSalvage() { return std::exchange(salvage_, {}); }
    // Told on the queue whenever the book is set aside, a write finding it damaged
    // included; from any thread, an empty report stops the calls, waiting for one under
    // way.
    void setSetAsideReport(std::function<void()> report);

private:
    // Once writes settle, the log's commits go into the file, so that the log never holds
    // a whole run; a checkpoint a reader blocks is tried again later.
    static constexpr std::chrono::milliseconds restBeforeCheckpoint{2000};
    static constexpr std::chrono::milliseconds restAfterBlockedCheckpoint{10000};
    void checkpointAtRest(std::chrono::milliseconds rest);
    // After a write that found the book lost to this copy: keeps aside every change this
    // copy saved since it opened the book or could not write, with the texts `handed`
    // gives them, else as this copy's connection still reads them.
    void keepChangesAside(const GlobalState* handed);
    // The state a store or save hands the transaction under way, for keeping it aside.
    struct Handing {
        Handing(BookDatabase& book, const GlobalState& state) : book(book) {
            book.handed_ = &state;
        }
        ~Handing() { book.handed_ = nullptr; }
        BookDatabase& book;
    };

    BookFile::Opening open();
    void openOnFirstUse();
    // Sets the damaged file aside, for `reason`, and writes what still reads of it into
    // the new book.
    void salvage(const std::string& reason);
    // After the write of save number `save`: tells it held while the file lacks nothing.
    void noteHeld(std::uint64_t save);
    // Removes the rescue files brought in, which the book now holds.
    void removeRescueFiles();
    // Reads the opened book's device entries into the mirror.
    void readDeviceEntries();
    // Reads the opened book's lines into a state. Damage met by the reading sets the
    // file aside, with what still reads of it salvaged and read when `salvagesDamage`.
    GlobalState readBook(bool salvagesDamage = true);
    void afterSetAside(BookFile::Opening opening);
    void resetMirror();
    // True when the body's writes were committed (after a rebuild, if need be).
    bool transaction(const std::function<void()>& body);
    // Runs the body in one transaction and moves the mirror once it commits; gives the
    // failure, after the rollback, when it does not.
    std::optional<BookFailure> tryTransaction(const std::function<void()>& body);
    std::optional<BookFailure> rebuildAfterDamage(const BookFailure& damage,
                                                  const std::function<void()>& body);
    void writeBook(const GlobalState& state, const TouchedKeys* touchedKeys = nullptr);
    // Writes the changed and removed lines of `state`; a whole comparison, once it
    // commits, ends the wish for a whole state.
    void writeBookChanges(const GlobalState& state, BookLine::KeyChanges changes, bool isFull);
    void writeAccount(const GlobalState& account,
                      const std::optional<AccountLines>& accountLines = std::nullopt);
    void setWrittenAccount(std::optional<GlobalState> account);
    void writeMemory(const Memory& memory);
    Unavailable unavailable() const;
    // After each transaction: what the file still lacks, told while it lacks anything.
    void noteOutcome(const std::optional<BookFailure>& failure);
    // After a load: the file lacks nothing of the state it gave.
    void forgetUnwritten();

    BookFile file_;
    bool hasOpened_ = false;
    std::vector<std::string> unreadLineKeys_;
    std::size_t unreadRows_ = 0;
    std::optional<BookSalvage> salvage_;
    BookMirror writtenBook_;
    // The mirror may differ from the caller's last saved state outside any hint (a
    // write failed, the book was erased or set aside, or nothing was loaded yet).
    std::atomic<bool> bookNeedsFullComparison_ = true;
    std::optional<GlobalState> writtenAccount_;
    std::uint64_t accountRevision_ = 0;
    Memory writtenMemory_;
    std::vector<std::function<void()>> afterCommit_;
    // The line changes the transaction under way sends of the caller's state; a list,
    // so that what the mirror's updates refer to stays put.
    std::list<BookLine::KeyChanges> sending_;
    Unwritten unwritten_;
    std::mutex reportMutex_;
    UnwrittenReport report_;
    // Device entries as the file holds them, and the changes handed but not yet written.
    DeviceEntries writtenDevice_;
    DeviceEntryChanges pendingDevice_;
    // The transaction under way compares the whole state.
    bool isWholeInTransaction_ = false;
    std::atomic<std::uint64_t> handedSaves_ = 0;
    // The line keys this copy committed since it last opened the book.
    std::set<std::string> sessionKeys_;
    const GlobalState* handed_ = nullptr;
    KeptChanges kept_;
    UnsavedLines unsaved_;
    UnconfirmedSaves unconfirmed_;
    // Rescue files brought in whose lines the book does not hold yet.
    std::vector<std::filesystem::path> rescueFiles_;
    HeldReport heldReport_;
    std::function<void()> setAsideReport_;
    // Test builds reach the connection to plant faults (tests/support/BookFaults.hpp).
    friend struct BookFaults;
    // Declared last: its thread ends (running what is queued) before the rest goes.
    BookQueue queue_;
};

} // namespace norvalle
