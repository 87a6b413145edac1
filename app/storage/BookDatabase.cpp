#include "app/storage/BookDatabase.hpp"

#include "app/storage/BookDatabaseReport.hpp"
#include "app/storage/BookStatements.hpp"
#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/ProgramHeap.hpp"
#include "app/storage/ThreadedLineReader.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineReader.hpp"

#include <algorithm>

namespace norvalle {
namespace {

namespace sql = BookStatements;

BookMemoryRow rowOf(const BookDatabase::Memory& memory) {
    const auto& journal = memory.journal;
    return {journal.epoch,   journal.cursor,          journal.base, journal.version,
            journal.skipped, memory.sendMassDeletion, memory.owner};
}

BookDatabase::Memory memoryOf(const BookMemoryRow& row) {
    auto memory = BookDatabase::Memory::initial();
    memory.journal.epoch = row.epoch;
    memory.journal.cursor = row.cursor;
    memory.journal.base = row.base;
    memory.journal.version = row.version;
    memory.journal.skipped = row.skipped;
    memory.sendMassDeletion = row.sendMassDeletion;
    memory.owner = row.owner;
    return memory;
}

// Brings the mirror to `state` line by line: copying the whole state on every save
// would cost more than the save itself in a large book.
void advanceMirror(GlobalState& mirror, const GlobalState& state,
                   const BookLine::KeyChanges& changes) {
    for (const auto& key : changes.changed)
        copyLine(mirror, key, state);
    for (const auto& key : changes.removed)
        copyLine(mirror, key, state);
}

} // namespace

BookDatabase::BookDatabase(std::filesystem::path url) : file_(url), kept_(url.parent_path()) {}

BookDatabase::~BookDatabase() = default;

BookFile::Opening BookDatabase::open() {
    hasOpened_ = true;
    // A salvage stopped part-way is made again before the book opens: its place is
    // empty, and opening would start an empty book there.
    if (auto resumed = file_.resumeInterruptedSalvage()) {
        salvage_ = resumed->second;
        afterSetAside(resumed->first);
        if (resumed->first == BookFile::Opening::unavailable)
            return resumed->first;
    }
    auto opening = file_.open();
    if (opening == BookFile::Opening::opened) {
        if (auto row = file_.memoryAtOpen())
            writtenMemory_ = memoryOf(*row);
        if (file_.isNew())
            writtenBook_.holdWhole(GlobalState());
    } else if (opening != BookFile::Opening::damaged) {
        afterSetAside(opening);
    }
    return opening;
}

void BookDatabase::openOnFirstUse() {
    if (hasOpened_)
        return;
    if (open() == BookFile::Opening::damaged || !file_.isIntact())
        salvage(file_.damage());
}

void BookDatabase::afterSetAside(BookFile::Opening opening) {
    if (opening == BookFile::Opening::opened)
        return;
    resetMirror();
    std::lock_guard lock(reportMutex_);
    if (setAsideReport_)
        setAsideReport_();
}

void BookDatabase::setSetAsideReport(std::function<void()> report) {
    std::lock_guard lock(reportMutex_);
    setAsideReport_ = std::move(report);
}

void BookDatabase::resetMirror() {
    // The device entries the file held go into the new book with the next write.
    DeviceEntryChanges device(writtenDevice_.begin(), writtenDevice_.end());
    mergeDeviceEntryChanges(device, std::exchange(pendingDevice_, {}));
    pendingDevice_ = std::move(device);
    writtenDevice_.clear();
    writtenBook_.holdWhole(GlobalState());
    bookNeedsFullComparison_ = true;
    setWrittenAccount(std::nullopt);
    writtenMemory_ = Memory::initial();
}

void BookDatabase::setWrittenAccount(std::optional<GlobalState> account) {
    writtenAccount_ = std::move(account);
    ++accountRevision_;
}

BookDatabase::Unavailable BookDatabase::unavailable() const {
    return Unavailable(file_.unavailable().value_or("no base"),
                       file_.unavailableFault().value_or(
                           BookFault{BookFault::Cause::unreadable, file_.url().parent_path()}),
                       file_.unavailableCause());
}

GlobalState BookDatabase::loadBook() {
    // From scratch every time: a connection left by a failed start may read alone, or
    // read a file that another copy has replaced since.
    if (open() == BookFile::Opening::damaged)
        salvage(file_.damage());
    auto state = readBook();
    // The check ran beside the reading; a book that fails it goes aside before
    // anything is written to it.
    if (!file_.isIntact()) {
        salvage(file_.damage());
        state = readBook(false);
    }
    readDeviceEntries();
    forgetUnwritten();
    // A book opened anew: what this copy kept aside of the one before stays for the
    // next start.
    sessionKeys_.clear();
    kept_.close();
    return state;
}

void BookDatabase::forgetUnwritten() {
    if (!unwritten_.holdsChanges())
        return;
    unwritten_ = Unwritten();
    std::lock_guard lock(reportMutex_);
    if (report_)
        report_(unwritten_);
}

void BookDatabase::readDeviceEntries() {
    if (!file_.isOpen())
        return;
    try {
        writtenDevice_ = file_.readDeviceEntries();
    } catch (const BookFailure& failure) {
        // Left as they are in the file: the next write of an entry replaces it.
        reportBookDatabase("the device entries do not read, " + failure.message);
        writtenDevice_.clear();
    }
}

GlobalState BookDatabase::readBook(bool salvagesDamage) {
    unreadLineKeys_.clear();
    unreadRows_ = 0;
    if (!file_.isOpen())
        throw unavailable();
    // A line that does not read stays in the file as it is: the state lacks it, so no
    // save compares, rewrites or removes it.
    ThreadedLineReader reader(LineReader::UnreadLines::areLeftOut);
    LoadedLines loaded;
    std::size_t unreadRows = 0;
    try {
        unreadRows = file_.forEachLine(BookFile::Column::book,
                                       [&](std::string_view key, std::string_view text) {
                                           loaded.add(key, text);
                                           reader.add(key, text);
                                       });
        reader.finish();
    } catch (const BookFailure& failure) {
        const BookFailure checked = file_.checkedAgainstFile(failure);
        if (!checked.isDamage()) {
            file_.leaveInPlace(checked);
            throw unavailable();
        }
        if (!salvagesDamage) {
            afterSetAside(file_.setAside(checked.message));
            if (!file_.isOpen())
                throw unavailable();
            return GlobalState();
        }
        // What reads of the damaged book goes into the new one, which is read instead.
        salvage(checked.message);
        if (!file_.isOpen())
            throw unavailable();
        return readBook(false);
    }
    try {
        GlobalState state = std::move(reader).state();
        unreadLineKeys_ = reader.unreadKeys();
        unreadRows_ = unreadRows;
        for (const auto& key : unreadLineKeys_)
            reportBookDatabase("a line that does not read is kept as it is, " + key);
        if (unreadRows > 0)
            reportBookDatabase(std::to_string(unreadRows) +
                               " rows with a column missing are kept as they are");
        // The caller keeps the only copy; the mirror keeps what tells a line it changed.
        loaded.seal();
        for (const auto& key : unreadLineKeys_)
            loaded.forget(key);
        writtenBook_.holdLoaded(std::move(loaded));
        bookNeedsFullComparison_ = false;
        return state;
    } catch (const std::exception& failure) {
        afterSetAside(
            file_.setAside(std::string("its book does not read (") + failure.what() + ")"));
        // The new book is empty whether or not it could be built; a closed one makes
        // every later write print its failure.
        return GlobalState();
    }
}

// The damaged file is read as far as it reads and never written: it goes aside as it
// is, and what was read is written into the new book, so that one damaged page costs
// only the records on it.
void BookDatabase::salvage(const std::string& reason) {
    auto [opening, salvaged] = file_.setAsideKeepingWhatReads(reason);
    afterSetAside(opening);
    if (auto row = file_.memoryAtOpen())
        writtenMemory_ = memoryOf(*row);
    salvage_ = salvaged;
}

void BookDatabase::saveBook(GlobalState state, std::optional<TouchedKeys> touchedKeys,
                            DeviceEntryChanges device) {
    if (touchedKeys)
        unsaved_.noteHanded(*touchedKeys);
    else
        unsaved_.noteHandedWhole();
    unconfirmed_.noteHanded(handedSaves_ + 1, touchedKeys, device);
    queue_.async([this, save = ++handedSaves_, state = std::move(state),
                  touchedKeys = std::move(touchedKeys), device = std::move(device)]() mutable {
        mergeDeviceEntryChanges(pendingDevice_, std::move(device));
        storeBook(state, touchedKeys);
        noteHeld(save);
    });
}

void BookDatabase::saveChanges(GlobalState touched, TouchedKeys keys, DeviceEntryChanges device) {
    unsaved_.noteHanded(keys);
    unconfirmed_.noteHanded(handedSaves_ + 1, keys, device);
    queue_.async([this, save = ++handedSaves_, touched = std::move(touched), keys = std::move(keys),
                  device = std::move(device)]() mutable {
        mergeDeviceEntryChanges(pendingDevice_, std::move(device));
        storeChanges(touched, keys);
        noteHeld(save);
    });
}

bool BookDatabase::storeChanges(const GlobalState& touched, const TouchedKeys& keys) {
    if (keys.empty() && pendingDevice_.empty())
        return true;
    const Handing handing(*this, touched);
    return transaction([&] {
        writeBookChanges(
            touched,
            BookLine::keyChanges(writtenBook_.holding(touched, keys, file_), touched, keys), false);
    });
}

bool BookDatabase::storeLast(const GlobalState& state, const std::optional<TouchedKeys>& keys) {
    const bool landed = keys ? storeChanges(state, *keys) : storeBook(state);
    return landed && !unwritten_.holdsChanges();
}

void BookDatabase::saveDevice(DeviceEntryChanges device) {
    unconfirmed_.noteHanded(handedSaves_ + 1, TouchedKeys{}, device);
    queue_.async([this, save = ++handedSaves_, device = std::move(device)]() mutable {
        mergeDeviceEntryChanges(pendingDevice_, std::move(device));
        transaction([] {});
        noteHeld(save);
    });
}

void BookDatabase::noteHeld(std::uint64_t save) {
    if (unwritten_.holdsChanges() || !pendingDevice_.empty())
        return;
    std::lock_guard lock(reportMutex_);
    if (heldReport_)
        heldReport_(save);
}

void BookDatabase::setHeldReport(HeldReport report) {
    std::lock_guard lock(reportMutex_);
    heldReport_ = std::move(report);
}

DeviceEntries BookDatabase::deviceEntries() const {
    DeviceEntries entries = writtenDevice_;
    applyDeviceEntryChanges(entries, pendingDevice_);
    return entries;
}

bool BookDatabase::transaction(const std::function<void()>& body) {
    auto failure = tryTransaction(body);
    if (failure && failure->isDamage())
        failure = rebuildAfterDamage(*failure, body);
    // The retry of unwritten changes meets the same failure every few seconds: it is
    // printed once, until the failure changes or the changes are written.
    const bool repeated =
        failure && unwritten_.failure && unwritten_.failure->message == failure->message;
    if (failure && !repeated)
        reportBookDatabase("write failed, " + failure->message);
    if (failure && (failure->obstacle == BookFailure::Obstacle::filesReplaced ||
                    failure->obstacle == BookFailure::Obstacle::lockTaken))
        keepChangesAside(handed_);
    noteOutcome(failure);
    return !failure;
}

void BookDatabase::noteOutcome(const std::optional<BookFailure>& failure) {
    if (failure) {
        unwritten_.failure = failure;
    } else if (!unwritten_.holdsChanges()) {
        return;
    } else if (!bookNeedsFullComparison_) {
        // A whole state was compared and written: nothing is missing any more.
        unwritten_ = Unwritten();
        removeRescueFiles();
    }
    std::lock_guard lock(reportMutex_);
    if (report_)
        report_(unwritten_);
}

std::optional<BookDatabase::TouchedKeys> BookDatabase::unconfirmedKeys() const {
    std::optional<TouchedKeys> keys = unconfirmed_.keys();
    const std::optional<TouchedKeys>& unsaved = unsaved_.keys();
    if (!keys || !unsaved || wantsWholeState())
        return std::nullopt;
    keys->insert(unsaved->begin(), unsaved->end());
    return keys;
}

std::optional<RescuedChanges> BookDatabase::lacking(const GlobalState& state,
                                                    const std::optional<TouchedKeys>& keys) const {
    RescuedChanges rescued;
    rescued.book = file_.url().string();
    rescued.device = pendingDevice_;
    if (!unwritten_.holdsChanges())
        return rescued;
    if (unwritten_.keys.empty()) {
        // The failure came before any line was compared: every line may be missing.
        if (keys)
            return std::nullopt;
        rescued.lines = rescuedLines(state);
        return rescued;
    }
    if (keys &&
        !std::includes(keys->begin(), keys->end(), unwritten_.keys.begin(), unwritten_.keys.end()))
        return std::nullopt;
    rescued.lines = rescuedLines(state, unwritten_.keys);
    return rescued;
}

BookDatabase::BroughtIn BookDatabase::bringIn(const RescuedChanges& rescued, GlobalState& state,
                                              std::vector<std::filesystem::path> files) {
    LineReader reader(LineReader::UnreadLines::areLeftOut);
    TouchedKeys keys;
    for (const auto& [key, text] : rescued.lines) {
        keys.insert(key);
        if (text)
            reader.add(key, *text);
    }
    GlobalState lines;
    try {
        lines = std::move(reader).state();
    } catch (const JSONDecodingError& failure) {
        reportBookDatabase(std::string("the rescued changes do not read, ") + failure.what());
        return {};
    }
    BroughtIn brought;
    const BookLineMap before = bookLines(state, keys);
    for (const auto& [key, text] : rescued.lines) {
        const auto line = before.find(key);
        const bool holds = line == before.end() ? !text : text && *text == line->second.text;
        brought.changed += holds ? 0 : 1;
    }
    mergeDeviceEntryChanges(pendingDevice_, rescued.device);
    rescueFiles_.insert(rescueFiles_.end(), files.begin(), files.end());
    brought.held = storeChanges(lines, keys) && !unwritten_.holdsChanges();
    for (const std::string& key : keys)
        copyLine(state, key, lines);
    if (brought.held)
        removeRescueFiles();
    return brought;
}

void BookDatabase::removeRescueFiles() {
    for (const auto& file : std::exchange(rescueFiles_, {}))
        if (auto failure = CheckedFileWrite::removeFile(file))
            reportBookDatabase("the rescue file " + file.string() +
                               " is not removed: " + failure->problem);
}

void BookDatabase::setUnwrittenReport(UnwrittenReport report) {
    std::lock_guard lock(reportMutex_);
    report_ = std::move(report);
}

std::optional<BookFailure> BookDatabase::tryTransaction(const std::function<void()>& body) {
    openOnFirstUse();
    // The mirror moves only once the file has: the body queues its mirror updates,
    // run after the commit and dropped on failure.
    afterCommit_.clear();
    sending_.clear();
    isWholeInTransaction_ = false;
    bool keepsDevice = false;
    std::optional<BookFailure> failure;
    try {
        file_.transaction([&] {
            body();
            // Only beside every change of the state: after a failed write, with the whole
            // state, so that an entry never lands without the change that asked for it.
            if (!bookNeedsFullComparison_ || isWholeInTransaction_)
                file_.writeDeviceEntries(pendingDevice_);
            else
                keepsDevice = true;
        });
    } catch (const BookFailure& bookFailure) {
        failure = bookFailure;
    } catch (const std::exception& other) {
        failure = BookFailure(1, other.what()); // SQLITE_ERROR: no damage
    }
    if (failure) {
        afterCommit_.clear();
        // A hinted write after this one would miss the lines this one did not land.
        bookNeedsFullComparison_ = true;
        for (auto& changes : sending_) {
            unwritten_.keys.merge(changes.changed);
            unwritten_.keys.merge(changes.removed);
        }
        sending_.clear();
        return failure;
    }
    if (!keepsDevice)
        applyDeviceEntryChanges(writtenDevice_, std::exchange(pendingDevice_, {}));
    for (auto& update : afterCommit_)
        update();
    afterCommit_.clear();
    for (const auto& changes : sending_) {
        sessionKeys_.insert(changes.changed.begin(), changes.changed.end());
        sessionKeys_.insert(changes.removed.begin(), changes.removed.end());
    }
    if (!unwritten_.keys.empty()) {
        for (const auto& changes : sending_) {
            for (const auto* keys : {&changes.changed, &changes.removed})
                for (const auto& key : *keys)
                    unwritten_.keys.erase(key);
        }
    }
    sending_.clear();
    checkpointAtRest(restBeforeCheckpoint);
    return std::nullopt;
}

void BookDatabase::keepChangesAside(const GlobalState* handed) {
    std::set<std::string> keys = sessionKeys_;
    keys.insert(unwritten_.keys.begin(), unwritten_.keys.end());
    KeptChanges::Lines lines;
    if (handed)
        for (auto& [key, line] : bookLines(*handed, keys))
            lines.emplace(key, std::move(line.text));
    for (const auto& key : keys) {
        if (lines.contains(key) || kept_.lines().contains(key))
            continue;
        // Saved before the book was lost: the connection reads the file it wrote.
        try {
            if (auto text = file_.readBookLine(key))
                lines.emplace(key, std::move(*text));
        } catch (const BookFailure&) {
        }
    }
    if (lines.empty() && kept_.file())
        return;
    if (!kept_.keep(lines))
        return;
    unwritten_.keptAside.clear();
    for (const auto& [key, text] : kept_.lines())
        unwritten_.keptAside.insert(key);
    unwritten_.keptFile = kept_.file();
}

void BookDatabase::checkpointAtRest(std::chrono::milliseconds rest) {
    queue_.afterRest(rest, [this] {
        // A reader that holds the log's frames lets go of them later.
        if (file_.checkpoint() == BookFile::Checkpoint::blocked)
            checkpointAtRest(restAfterBlockedCheckpoint);
    });
}

// SQLite keeps no checksums: a damaged page may let the book load and then fail every
// write. The damaged file goes aside as at opening, what still reads of it goes into the
// new book, and the state in memory is not lost with it: the caller's next save compares
// its whole state against what the new book holds.
std::optional<BookFailure> BookDatabase::rebuildAfterDamage(const BookFailure& damage,
                                                            const std::function<void()>& body) {
    std::optional<GlobalState> account = std::move(writtenAccount_);
    setWrittenAccount(std::nullopt);
    auto memory = writtenMemory_;
    salvage("a write found it damaged, " + damage.message);
    if (!file_.isOpen())
        return damage;
    try {
        readBook(false);
    } catch (const Unavailable&) {
        return damage;
    }
    if (account) {
        // The copy of the account read before is whole, where the salvage may have lost
        // lines of it: the journal goes on from it.
        if (auto failure = tryTransaction([&] {
                writeAccount(*account);
                writeMemory(memory);
            }))
            return failure;
    }
    bookNeedsFullComparison_ = true;
    return tryTransaction(body);
}

void BookDatabase::writeBook(const GlobalState& state, const TouchedKeys* touchedKeys) {
    bool isFull = !touchedKeys || bookNeedsFullComparison_;
    writeBookChanges(state,
                     isFull ? BookLine::keyChanges(writtenBook_.whole(state, file_), state)
                            : BookLine::keyChanges(writtenBook_.holding(state, *touchedKeys, file_),
                                                   state, *touchedKeys),
                     isFull);
}

void BookDatabase::writeBookChanges(const GlobalState& state, BookLine::KeyChanges changes,
                                    bool isFull) {
    isWholeInTransaction_ = isWholeInTransaction_ || isFull;
    if (changes.changed.empty() && changes.removed.empty()) {
        if (isFull)
            afterCommit_.push_back([this] { bookNeedsFullComparison_ = false; });
        return;
    }
    // Kept until the transaction ends: the mirror moves by them, or they are unwritten.
    const auto& sent = sending_.emplace_back(std::move(changes));
    for (const auto& [key, line] : bookLines(state, sent.changed)) {
        auto [tbl, id] = splitLineKey(key);
        if (file_.execute(sql::updateBook, {line.text, tbl, id}) == 0)
            file_.execute(sql::insertBook, {line.text, tbl, id});
    }
    for (const auto& key : sent.removed) {
        auto [tbl, id] = splitLineKey(key);
        file_.execute(sql::clearBook, {tbl, id});
        file_.execute(sql::deleteEmptyLine, {tbl, id});
    }
    afterCommit_.push_back([this, &state, isFull, &sent] {
        writtenBook_.advance(state, sent);
        if (isFull)
            bookNeedsFullComparison_ = false;
    });
}

void BookDatabase::writeAccount(const GlobalState& account,
                                const std::optional<AccountLines>& accountLines) {
    static const GlobalState empty;
    const bool onlyLines =
        accountLines && writtenAccount_ && accountLines->revision == accountRevision_;
    auto changes = onlyLines
                       ? BookLine::keyChanges(*writtenAccount_, account, accountLines->keys)
                       : BookLine::keyChanges(writtenAccount_ ? *writtenAccount_ : empty, account);
    for (const auto& [key, line] : bookLines(account, changes.changed)) {
        auto [tbl, id] = splitLineKey(key);
        const char* alive = BookLine::isTombstone(line.text) ? "0" : "1";
        BookFile::Parameter tracker;
        if (line.tracker)
            tracker = *line.tracker;
        if (file_.execute(sql::updateAccount, {line.text, tracker, alive, tbl, id}) == 0)
            file_.execute(sql::insertAccount, {line.text, tracker, alive, tbl, id});
    }
    for (const auto& key : changes.removed) {
        auto [tbl, id] = splitLineKey(key);
        file_.execute(sql::clearAccount, {tbl, id});
        file_.execute(sql::deleteEmptyLine, {tbl, id});
    }
    afterCommit_.push_back([this, &account, changes = std::move(changes)] {
        if (!writtenAccount_)
            writtenAccount_.emplace();
        advanceMirror(*writtenAccount_, account, changes);
        ++accountRevision_;
    });
}

void BookDatabase::writeMemory(const Memory& memory) {
    file_.writeMemoryRow(rowOf(memory));
    afterCommit_.push_back([this, row = rowOf(memory)] { writtenMemory_ = memoryOf(row); });
}

bool BookDatabase::storeBook(const GlobalState& state,
                             const std::optional<TouchedKeys>& touchedKeys) {
    const Handing handing(*this, state);
    return transaction([&] { writeBook(state, touchedKeys ? &*touchedKeys : nullptr); });
}

bool BookDatabase::storePass(const GlobalState& state, const Memory& memory,
                             const std::optional<AccountLines>& accountLines) {
    const Handing handing(*this, state);
    return transaction([&] {
        writeBook(state);
        writeAccount(memory.journal.account, accountLines);
        writeMemory(memory);
    });
}

bool BookDatabase::storePass(const GlobalState& touched, const TouchedKeys& keys,
                             const Memory& memory,
                             const std::optional<AccountLines>& accountLines) {
    const Handing handing(*this, touched);
    return transaction([&] {
        writeBookChanges(
            touched,
            BookLine::keyChanges(writtenBook_.holding(touched, keys, file_), touched, keys), false);
        writeAccount(memory.journal.account, accountLines);
        writeMemory(memory);
    });
}

void BookDatabase::resetAccount(const std::string& owner) {
    transaction([&] {
        file_.execute(sql::clearAllAccount);
        file_.execute(sql::deleteBookless);
        afterCommit_.push_back([this] { setWrittenAccount(GlobalState()); });
        auto memory = Memory::initial();
        memory.owner = owner;
        writeMemory(memory);
    });
}

bool BookDatabase::setSendMassDeletion(bool send) {
    auto memory = writtenMemory_;
    memory.sendMassDeletion = send;
    return transaction([&] { writeMemory(memory); });
}

bool BookDatabase::erase() {
    // Every entry goes with the book; those waiting come back should the erase fail.
    DeviceEntryChanges waiting = std::exchange(pendingDevice_, {});
    const bool erased = transaction([&] {
        file_.execute(sql::deleteAllLines);
        file_.execute(sql::deleteMemory);
        file_.execute(sql::createDeviceEntry);
        file_.execute(sql::deleteAllDeviceEntries);
        afterCommit_.push_back([this] {
            writtenDevice_.clear();
            writtenBook_.holdWhole(GlobalState());
            bookNeedsFullComparison_ = true;
            setWrittenAccount(GlobalState());
            writtenMemory_ = Memory::initial();
        });
    });
    if (!erased) {
        mergeDeviceEntryChanges(waiting, std::exchange(pendingDevice_, {}));
        pendingDevice_ = std::move(waiting);
    }
    return erased;
}

const GlobalState& BookDatabase::accountCopy() {
    openOnFirstUse();
    if (!writtenAccount_) {
        if (!file_.isOpen())
            throw unavailable();
        bool rebuild = false;
        try {
            ThreadedLineReader reader;
            file_.forEachLine(
                BookFile::Column::account,
                [&](std::string_view key, std::string_view text) { reader.add(key, text); });
            reader.finish();
            programHeap::releaseFreedPages();
            try {
                setWrittenAccount(std::move(reader).state());
            } catch (const std::exception&) {
                rebuild = true;
            }
        } catch (const BookFailure& failure) {
            const BookFailure checked = file_.checkedAgainstFile(failure);
            if (!checked.isDamage())
                throw Unavailable(checked.message,
                                  BookFault::of(checked, file_.url().parent_path()));
            salvage(checked.message);
            if (!file_.isOpen())
                throw unavailable();
            readBook(false);
            // A salvage that read every row kept the copy of the account in the new book.
            if (salvage_ && salvage_->unreadRecords == 0 && salvage_->readToTheEnd)
                return accountCopy();
            rebuild = true;
        }
        if (rebuild) {
            reportBookDatabase("the copy of the account does not read, built again");
            resetAccount(writtenMemory_.owner);
        }
    }
    static const GlobalState empty;
    return writtenAccount_ ? *writtenAccount_ : empty;
}

BookDatabase::Memory BookDatabase::readMemory() {
    const GlobalState& account = accountCopy();
    auto memory = writtenMemory_;
    memory.journal.account = account;
    return memory;
}

BookDatabase::Memory BookDatabase::memoryWithoutAccount() const {
    return writtenMemory_;
}

} // namespace norvalle
