#include "app/storage/BookFile.hpp"

#include "app/storage/BookDatabaseReport.hpp"
#include "app/storage/BookLock.hpp"
#include "app/storage/BookPageSalvage.hpp"
#include "app/storage/BookStatements.hpp"
#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/SQLiteFileImage.hpp"
#include "app/storage/SalvagedBookFile.hpp"
#include "core/base/Diagnostics.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>

namespace norvalle {
namespace {

namespace sql = BookStatements;

std::string setAsideStamp() {
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%SZ", &utc);
    return text;
}

bool isPresent(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

constexpr const char* companionSuffixes[] = {"", "-wal", "-shm"};

// The columns the book's statements name; a file at user_version 1 or more whose
// tables lack one of them is not a book, whatever its tables are called.
constexpr std::string_view lineColumns[] = {"tbl", "id", "book", "account", "tracker", "alive"};
constexpr std::string_view memoryColumns[] = {
    "only", "epoch", "cursor", "base", "version", "skipped", "send_mass_deletion", "owner"};

std::optional<std::string_view> columnText(sqlite3_stmt* row, int index) {
    auto bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, index));
    return bytes ? std::optional<std::string_view>(std::in_place, bytes,
                                                   sqlite3_column_bytes(row, index))
                 : std::nullopt;
}

// SQLite's check (`check`, quick by default) of the file at `path` on a connection of its
// own, which reads alone: false when the file's structure does not hold, none when the
// check could not look (the file did not open, or was busy).
std::optional<bool> checkedWhole(const std::filesystem::path& path,
                                 const char* check = BookStatements::quickCheck) {
    sqlite3* db = nullptr;
    std::optional<bool> passes;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, 2500);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, check, -1, &statement, nullptr) == SQLITE_OK) {
            const int result = sqlite3_step(statement);
            const auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (result == SQLITE_ROW)
                passes = text && std::string_view(text) == "ok";
            else if (BookFailure(sqlite3_extended_errcode(db), "").isDamage())
                passes = false;
        } else if (BookFailure(sqlite3_extended_errcode(db), "").isDamage()) {
            passes = false;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return passes;
}

// A file the check cannot look at passes: the reading then meets what is wrong, as it
// would without the check.
bool passesQuickCheck(const std::filesystem::path& path,
                      const char* check = BookStatements::quickCheck) {
    return checkedWhole(path, check).value_or(true);
}

// The check a book gets before anything is written to it: SQLite's integrity check, which
// besides the quick check's pages compares each index with its table and each key with
// its neighbours, and so finds a leaf copied over another or a stale one.
bool passesStartCheck(const std::filesystem::path& path) {
    return passesQuickCheck(path, BookStatements::integrityCheck);
}

// A header field that does not fit the file is damage, whatever SQLite makes of it.
std::optional<std::string> headerMisfitOf(const std::filesystem::path& path) {
    auto opening = SQLiteFileImage::open(path);
    return opening.image ? opening.image->headerMisfit() : std::nullopt;
}

// The failure of a book whose files are no longer at their paths, as `change` says.
BookFailure replacedFailure(const std::string& change) {
    return BookFailure::ofObstacle(BookFailure::Obstacle::filesReplaced,
                                   "the book was replaced or moved: " + change);
}

bool isOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::pair<std::string_view, std::string_view> splitLineKey(std::string_view key) {
    auto slash = key.find('/');
    if (slash == std::string_view::npos)
        return {key, {}};
    return {key.substr(0, slash), key.substr(slash + 1)};
}

BookFile::BookFile(std::filesystem::path url, const FileMoveCalls& moves)
    : url_(std::move(url)), moves_(moves) {}

BookFile::~BookFile() {
    close();
}

void BookFile::close() {
    // A check still looking at the file closed is of no use: it is waited for and left.
    if (intactCheck_.valid())
        intactCheck_.wait();
    intactCheck_ = {};
    statements_.clear();
    const auto look = db_ ? held_.look() : HeldBookFiles::Look{};
    const bool replaced = look.standing == HeldBookFiles::Standing::replaced;
    if (replaced || (db_ && lockTaken_))
        // The checkpoint would write this book's pages into the file now at the path, or
        // into the one copied over it in place; or write the book another copy holds.
        reportBookDatabase("closed without writing, " +
                           (replaced ? look.change : lockTaken_->message));
    if (replaced || look.standing == HeldBookFiles::Standing::sameBookElsewhere ||
        (db_ && lockTaken_)) {
        // Files copied anew at the paths hold what this copy wrote: SQLite would remove
        // the log at the path once its checkpoint went into the file no path names.
        int keep = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    if (replaced && held_.holdsLogAtPath()) {
        const auto aside = held_.moveLogAside();
        reportBookDatabase(aside ? "its log moved aside as " + aside->filename().string()
                                 : std::string("its log could not be moved aside"));
    }
    held_.forget();
}

BookFile::Checkpoint BookFile::checkpoint() {
    if (!db_ || lockTaken_ || held_.look().standing != HeldBookFiles::Standing::held)
        return Checkpoint::notHeld;
    int logFrames = 0, copiedFrames = 0;
    const int result = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                                 &copiedFrames);
    held_.noteOwnCheckpoint();
    if (result != SQLITE_OK && result != SQLITE_BUSY && result != SQLITE_LOCKED)
        // The commits stay in the log, which the next checkpoint tries again.
        reportBookDatabase("checkpoint failed, " + errorMessage());
    return result == SQLITE_OK && copiedFrames == logFrames ? Checkpoint::done
                                                            : Checkpoint::blocked;
}

void BookFile::followFilesCopiedAnew() {
    if (!db_ || held_.look().standing != HeldBookFiles::Standing::sameBookElsewhere)
        return;
    reportBookDatabase(
        "its files were copied anew at their paths with what it wrote: opened there");
    close();
    connect();
    configure();
}

int BookFile::onLogCommit(void* file, sqlite3*, const char*, int frames) {
    // Every commit of this connection, a statement's own included, is this copy's write.
    auto& self = *static_cast<BookFile*>(file);
    self.logFrames_ = static_cast<std::uint64_t>(frames);
    self.held_.noteCommit(self.logFrames_);
    return SQLITE_OK;
}

std::string BookFile::errorMessage() const {
    return db_ ? sqlite3_errmsg(db_) : "no base";
}

int BookFile::systemErrno() const {
    return db_ ? sqlite3_system_errno(db_) : 0;
}

BookFailure BookFile::failure(int result) const {
    return BookFailure(result, errorMessage(), systemErrno());
}

StatementCache::Lease BookFile::statement(std::string_view text) {
    if (!db_)
        throw BookFailure::noBase();
    return statements_.lend(db_, text);
}

int BookFile::execute(const char* text, std::initializer_list<Parameter> parameters) {
    auto lease = statement(text);
    int index = 1;
    for (const auto& parameter : parameters) {
        // The lease clears the bindings before the parameters' texts can go.
        if (parameter)
            sqlite3_bind_text(lease.get(), index, parameter->data(),
                              static_cast<int>(parameter->size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(lease.get(), index);
        ++index;
    }
    int result = sqlite3_step(lease.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throw BookFailure::ofStatement(result, errorMessage(), text, systemErrno());
    return sqlite3_changes(db_);
}

std::unordered_map<std::string, std::string> BookFile::readLines(Column column) {
    std::unordered_map<std::string, std::string> lines;
    forEachLine(column, [&](std::string_view key, std::string_view text) {
        lines.insert_or_assign(std::string(key), std::string(text));
    });
    return lines;
}

std::size_t
BookFile::forEachLine(Column column,
                      const std::function<void(std::string_view, std::string_view)>& visit) {
    // A scan reads each page once: with a small page cache the connection does not
    // keep the last megabytes it read for the rest of the run. The cache the writes
    // use grows back as they need it.
    const int cacheSize = readCacheSize();
    execute((sql::setCacheSize + std::to_string(-sql::scanCacheKibibytes)).c_str());
    struct RestoreCache {
        BookFile& file;
        int size;
        ~RestoreCache() {
            try {
                file.execute((sql::setCacheSize + std::to_string(size)).c_str());
            } catch (const BookFailure&) {
                // The connection has failed; it keeps the small cache.
            }
        }
    } restore{*this, cacheSize};
    auto lease = statement(column == Column::book ? sql::readBookLines : sql::readAccountLines);
    std::string key;
    std::size_t missingColumns = 0;
    int result;
    while ((result = sqlite3_step(lease.get())) == SQLITE_ROW) {
        auto tbl = columnText(lease.get(), 0), id = columnText(lease.get(), 1),
             line = columnText(lease.get(), 2);
        if (!tbl || !id || !line) {
            ++missingColumns;
            continue;
        }
        key.assign(*tbl).append("/").append(*id);
        visit(key, *line);
    }
    if (result != SQLITE_DONE)
        throw failure(result);
    return missingColumns;
}

SQLiteLinesRead BookFile::readLinesThatRead() {
    SQLiteLinesRead read;
    try {
        auto lease = statement(sql::readEveryLine);
        const auto text = [&](int index) {
            auto bytes = columnText(lease.get(), index);
            return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
        };
        int result;
        while ((result = sqlite3_step(lease.get())) == SQLITE_ROW) {
            auto tbl = text(0), id = text(1), book = text(2), account = text(3);
            // The key lost, or neither text: the row did not read.
            if (!tbl || !id) {
                ++read.rowsWithoutKey;
                continue;
            }
            if (!book && !account) {
                read.keysNotRead.push_back(*tbl + "/" + *id);
                continue;
            }
            read.lines.push_back({std::move(*tbl), std::move(*id), std::move(book),
                                  std::move(account), text(4),
                                  sqlite3_column_type(lease.get(), 5) == SQLITE_INTEGER
                                      ? sqlite3_column_int64(lease.get(), 5)
                                      : -1});
        }
        if (result != SQLITE_DONE)
            throw failure(result);
    } catch (const BookFailure& failure) {
        reportBookDatabase("the damaged book reads no further, " + failure.message);
        read.readToTheEnd = false;
    }
    return read;
}

DeviceEntries BookFile::readDeviceEntriesThatRead() {
    try {
        return readDeviceEntries();
    } catch (const BookFailure& failure) {
        reportBookDatabase("the damaged book's device entries do not read, " + failure.message);
        return {};
    }
}

std::pair<BookFile::Opening, BookSalvage>
BookFile::setAsideKeepingWhatReads(const std::string& reason) {
    SalvagedBook book{{}, readDeviceEntriesThatRead(), memoryAtOpen_};
    auto sqlite = readLinesThatRead();
    if (!moveAside(reason, true))
        return {Opening::unavailable, BookSalvage{}};
    auto [placed, salvage] = salvageFrom(*setAsideFile_, std::move(sqlite), std::move(book));
    if (!placed)
        return {Opening::unavailable, salvage};
    try {
        connect();
        configure();
    } catch (const BookFailure& failure) {
        unavailableAfter(failure);
        return {Opening::unavailable, salvage};
    }
    unavailable_.reset();
    unavailableFault_.reset();
    unavailableCause_ = BookUnavailability::Cause::fault;
    isNew_ = true;
    return {Opening::rebuilt, salvage};
}

std::filesystem::path BookFile::salvageMarkerPath() const {
    return url_.parent_path() / (url_.stem().string() + ".salvage-pending");
}

std::filesystem::path BookFile::salvageFilePath() const {
    return url_.parent_path() / (url_.stem().string() + ".salvage.sqlite");
}

std::pair<bool, BookSalvage> BookFile::salvageFrom(const std::filesystem::path& setAside,
                                                   SQLiteLinesRead sqlite, SalvagedBook book) {
    // The file's own pages are read whatever SQLite read: a check failed, and SQLite's
    // reading may have followed a damaged tree without an error.
    auto pages = readBookPages(setAside);
    for (const auto& [key, value] : pages.device)
        book.device.try_emplace(key, value);
    if (!book.memory)
        book.memory = pages.memory;
    const bool everyPageRead = pages.everyPageRead;
    auto salvaged = newestSalvagedLines(std::move(sqlite), std::move(pages));
    if (salvaged.olderPagesLeftOut > 0)
        reportBookDatabase(std::to_string(salvaged.olderPagesLeftOut) +
                           " pages outside its tree hold older copies of lines; left out");
    book.lines = std::move(salvaged.lines);
    BookSalvage salvage = salvaged.salvage;
    // SQLite's reading may stop where the page reader goes on: the pages tell.
    const bool readWhole =
        everyPageRead && salvage.unreadRecords == 0 && !salvage.isEstimate && salvage.readToTheEnd;
    const auto made = salvageFilePath();
    try {
        salvage.everyRecordRead = writeSalvagedBookFile(made, book, readWhole) && readWhole;
    } catch (const BookFailure& failure) {
        // The set-aside file stays named in the marker: the next opening salvages it again.
        reportBookDatabase("what read of the damaged book is not written, " + failure.message);
        unavailableAfter(failure);
        return {false, salvage};
    }
    // The new book takes the book's place whole, or not at all.
    if (!moveWithoutReplacing(made, url_, moves_)) {
        const int failed = errno;
        reportBookDatabase("the salvaged book does not take the book's place (errno " +
                           std::to_string(failed) + ")");
        unavailableAfter(
            BookFailure(SQLITE_CANTOPEN, "the salvaged book could not be placed", failed));
        return {false, salvage};
    }
    CheckedFileWrite::syncFolder(url_.parent_path());
    CheckedFileWrite::removeFile(salvageMarkerPath());
    if (book.memory && !readWhole) {
        BookMemoryRow owned;
        owned.owner = book.memory->owner;
        book.memory = owned;
    }
    memoryAtOpen_ = book.memory;
    return {true, salvage};
}

std::optional<std::pair<BookFile::Opening, BookSalvage>> BookFile::resumeInterruptedSalvage() {
    const auto marker = salvageMarkerPath();
    if (!isPresent(marker))
        return std::nullopt;
    std::string name;
    {
        std::ifstream in(marker);
        std::getline(in, name);
    }
    const auto stem = url_.stem().string() + ".unreadable-";
    const bool named = name.starts_with(stem) && name.find('/') == std::string::npos;
    const auto setAside = url_.parent_path() / name;
    std::error_code ignored;
    if (!named || isPresent(url_) || !isPresent(setAside)) {
        // The salvage ended, or the book never went aside: nothing is left to make.
        std::filesystem::remove(salvageFilePath(), ignored);
        CheckedFileWrite::removeFile(marker);
        return std::nullopt;
    }
    reportBookDatabase("a salvage stopped before it ended; made again from " + name);
    setAsideFile_ = setAside;
    SQLiteLinesRead none;
    auto [placed, salvage] = salvageFrom(setAside, std::move(none), SalvagedBook{});
    salvage.resumed = true;
    return std::pair{placed ? Opening::rebuilt : Opening::unavailable, salvage};
}

void BookFile::unavailableAfter(const BookFailure& failure) {
    reportBookDatabase("no base at all, " + failure.message);
    close();
    unavailable_ = "no base at all, " + failure.message;
    unavailableFault_ = BookFault::of(failure, url_.parent_path());
    unavailableCause_ = BookUnavailability::Cause::fault;
}

std::optional<std::string> BookFile::readBookLine(std::string_view key) {
    auto lease = statement(sql::readBookLine);
    auto [tbl, id] = splitLineKey(key);
    // The lease clears the bindings before the key can go.
    sqlite3_bind_text(lease.get(), 1, tbl.data(), static_cast<int>(tbl.size()), SQLITE_STATIC);
    sqlite3_bind_text(lease.get(), 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    int result = sqlite3_step(lease.get());
    if (result == SQLITE_DONE)
        return std::nullopt;
    if (result != SQLITE_ROW)
        throw failure(result);
    auto bytes = reinterpret_cast<const char*>(sqlite3_column_text(lease.get(), 0));
    if (!bytes)
        return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(lease.get(), 0)));
}

void BookFile::writeMemoryRow(const BookMemoryRow& row) {
    auto epoch = std::to_string(row.epoch), cursor = std::to_string(row.cursor),
         base = std::to_string(row.base), version = std::to_string(row.version),
         skipped = skippedText(row.skipped);
    execute(sql::writeMemory,
            {epoch, cursor, base, version, skipped, row.sendMassDeletion ? "1" : "0", row.owner});
}

DeviceEntries BookFile::readDeviceEntries() {
    DeviceEntries entries;
    {
        auto lease = statement(sql::hasDeviceEntryTable);
        const int result = sqlite3_step(lease.get());
        if (result == SQLITE_DONE)
            return entries;
        if (result != SQLITE_ROW)
            throw failure(result);
    }
    auto lease = statement(sql::readDeviceEntries);
    int result;
    while ((result = sqlite3_step(lease.get())) == SQLITE_ROW) {
        auto key = columnText(lease.get(), 0), value = columnText(lease.get(), 1);
        if (key && value)
            entries.insert_or_assign(std::string(*key), std::string(*value));
    }
    if (result != SQLITE_DONE)
        throw failure(result);
    return entries;
}

void BookFile::writeDeviceEntries(const DeviceEntryChanges& changes) {
    if (changes.empty())
        return;
    execute(sql::createDeviceEntry);
    for (const auto& [key, text] : changes) {
        if (text)
            execute(sql::writeDeviceEntry, {key, *text});
        else
            execute(sql::deleteDeviceEntry, {key});
    }
}

void BookFile::transaction(const std::function<void()>& body) {
    transaction(body, Marking::whenRowsChange);
}

void BookFile::transaction(const std::function<void()>& body, Marking marking) {
    followFilesCopiedAnew();
    execute(sql::begin);
    const BookWriterMark mark{run_, commits_ + 1};
    bool marks = false;
    try {
        const auto changesBefore = sqlite3_total_changes64(db_);
        body();
        // A transaction that changed no row writes nothing, the mark included.
        marks = marking == Marking::always || sqlite3_total_changes64(db_) != changesBefore;
        if (marks && !hasMarkTable_)
            execute(sql::createWriterMark);
        if (marks)
            execute(sql::writeWriterMark, {mark.text()});
        requireFilesHeld();
        execute(sql::commit);
    } catch (...) {
        try {
            execute(sql::rollback);
        } catch (const BookFailure&) {
        }
        // The body may have read pages of another file as this book's: what failed then
        // is the files' change, never damage of the book.
        requireFilesHeld();
        throw;
    }
    if (marks) {
        hasMarkTable_ = true;
        commits_ = mark.commit;
        held_.noteMark(mark);
    }
    // The first mark goes into the file itself at once, and so does a long log.
    if ((marks && commits_ == 1) || logFrames_ >= checkpointFrames)
        checkpoint();
}

void BookFile::requireFilesHeld() {
    if (lockTaken_)
        throw *lockTaken_;
    switch (const auto look = held_.look(); look.standing) {
    case HeldBookFiles::Standing::held:
        break;
    case HeldBookFiles::Standing::replaced:
        throw replacedFailure(look.change);
    case HeldBookFiles::Standing::sameBookElsewhere:
        // Copied anew while this transaction ran: the next one opens them first.
        throw BookFailure(SQLITE_BUSY, "the book's files were copied anew while it wrote");
    }
    const KeptBookLock lock = keepBookLock(url_.parent_path());
    if (lock.keeping != BookLockKeeping::takenElsewhere)
        return;
    lockTaken_ = BookFailure::ofObstacle(BookFailure::Obstacle::lockTaken,
                                         "another took its lock (pid " + lock.holder.text() + ")");
    throw *lockTaken_;
}

bool BookFile::pathNamesOpenedFile() const {
    int moved = 0;
    return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
           moved == 0;
}

void BookFile::connect() {
    int result =
        sqlite3_open_v2(url_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        BookFailure refused(result, "it does not open: " + errorMessage(), systemErrno());
        close();
        throw refused;
    }
    held_.take(url_, [this] { return pathNamesOpenedFile(); });
    sqlite3_busy_timeout(db_, 2500);
    // Every checkpoint is this copy's own, so that it knows what the file holds.
    sqlite3_wal_hook(db_, &BookFile::onLogCommit, this);
    run_ = BookWriterMark::newRun();
    commits_ = 0;
    logFrames_ = 0;
    hasMarkTable_ = false;
}

void BookFile::configure() {
    for (auto pragma : {sql::journalModeWAL, sql::synchronousFull, sql::fullFsync,
                        sql::checkpointFullFsync, sql::logSizeLimit})
        execute(pragma);
    // Turning an older book to WAL writes its header.
    held_.noteOwnWrite();
}

void BookFile::createSchema() {
    transaction(
        [&] {
            execute(sql::createLine);
            execute(sql::createLineUnsent);
            execute(sql::createLineTracker);
            execute(sql::createJournalMemory);
            execute(sql::createDeviceEntry);
            execute(sql::createWriterMark);
            execute((sql::setUserVersion + std::to_string(sql::schemaVersion)).c_str());
        },
        Marking::always);
}

int BookFile::readUserVersion() {
    auto lease = statement(sql::readUserVersion);
    int result = sqlite3_step(lease.get());
    if (result != SQLITE_ROW)
        throw failure(result);
    return sqlite3_column_int(lease.get(), 0);
}

int BookFile::readCacheSize() {
    auto lease = statement(sql::readCacheSize);
    int result = sqlite3_step(lease.get());
    if (result != SQLITE_ROW)
        throw failure(result);
    return sqlite3_column_int(lease.get(), 0);
}

BookFile::Contents BookFile::readContents(int userVersion) {
    auto lease = statement(sql::readSchemaObjects);
    bool isEmpty = true, hasLine = false, hasMemory = false;
    int result;
    while ((result = sqlite3_step(lease.get())) == SQLITE_ROW) {
        auto text = [&](int index) {
            auto bytes = reinterpret_cast<const char*>(sqlite3_column_text(lease.get(), index));
            return bytes ? std::string_view(bytes, sqlite3_column_bytes(lease.get(), index))
                         : std::string_view();
        };
        auto type = text(0), name = text(1);
        isEmpty = false;
        hasLine = hasLine || (type == "table" && name == "line");
        hasMemory = hasMemory || (type == "table" && name == "journal_memory");
    }
    if (result != SQLITE_DONE)
        throw failure(result);
    // The schema is created in one transaction with its user_version: a file at 0
    // that holds anything at all was made by another program.
    if (userVersion == 0 && isEmpty)
        return Contents::nothing;
    if (userVersion >= 1 && hasLine && hasMemory && hasColumns("line", lineColumns) &&
        hasColumns("journal_memory", memoryColumns))
        return Contents::book;
    return Contents::somethingElse;
}

bool BookFile::hasColumns(std::string_view table, std::span<const std::string_view> names) {
    auto lease = statement(sql::readTableColumns);
    sqlite3_bind_text(lease.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_STATIC);
    std::set<std::string, std::less<>> present;
    int result;
    while ((result = sqlite3_step(lease.get())) == SQLITE_ROW) {
        auto bytes = reinterpret_cast<const char*>(sqlite3_column_text(lease.get(), 0));
        if (bytes)
            present.emplace(bytes, static_cast<std::size_t>(sqlite3_column_bytes(lease.get(), 0)));
    }
    if (result != SQLITE_DONE)
        throw failure(result);
    return std::all_of(names.begin(), names.end(),
                       [&](std::string_view name) { return present.contains(name); });
}

std::optional<BookMemoryRow> BookFile::readMemoryRow() {
    auto lease = statement(sql::readMemory);
    auto handle = lease.get();
    int result = sqlite3_step(handle);
    if (result == SQLITE_DONE)
        return std::nullopt;
    if (result != SQLITE_ROW)
        throw failure(result);
    BookMemoryRow row;
    row.epoch = sqlite3_column_int64(handle, 0);
    row.cursor = sqlite3_column_int64(handle, 1);
    row.base = sqlite3_column_int64(handle, 2);
    row.version = sqlite3_column_int64(handle, 3);
    auto skipped = sqlite3_column_text(handle, 4);
    row.skipped = skippedFromText(skipped ? reinterpret_cast<const char*>(skipped) : "[]");
    row.sendMassDeletion =
        sqlite3_column_type(handle, 5) == SQLITE_INTEGER && sqlite3_column_int64(handle, 5) == 1;
    auto owner = sqlite3_column_text(handle, 6);
    row.owner = owner ? reinterpret_cast<const char*>(owner) : "";
    return row;
}

BookFile::Opening BookFile::open() {
    // First: closing a book whose files were replaced moves its log out of the way.
    close();
    // Opened anew under the lock its caller holds.
    lockTaken_.reset();
    bool existed = isPresent(url_);
    hadLog_ = isPresent(url_.string() + "-wal");
    std::error_code ignored;
    std::filesystem::create_directories(url_.parent_path(), ignored);
    if (auto obstacle = obstacleAtPath()) {
        refuse(*obstacle, "it is no file that can hold a book");
        return Opening::unavailable;
    }
    try {
        connect();
        requireWritable();
        // Nothing is written before the file is known to be a book: the pragmas below
        // would switch any SQLite file to WAL.
        int version = readUserVersion();
        auto contents = readContents(version);
        // A book whose schema page is damaged reads as something else: its check fails.
        if (contents == Contents::somethingElse && version >= 1 && !passesStartCheck(url_))
            return openedDamaged("it fails its check (user_version " + std::to_string(version) +
                                 ")");
        if (contents == Contents::somethingElse)
            return setAside("it holds something other than a book (user_version " +
                            std::to_string(version) + ")");
        if (contents == Contents::book && version > sql::schemaVersion &&
            requiresUnknownColumns()) {
            refuse(BookUnavailability::Cause::newerBook, "schema " + std::to_string(version) +
                                                             " asks for columns this version "
                                                             "does not write");
            return Opening::unavailable;
        }
        if (contents == Contents::book) {
            // A book in WAL mode, as every book this program writes, is checked beside
            // its reading: configuring it writes nothing. Any other is checked first.
            if (readJournalMode() == "wal")
                intactCheck_ = std::async(std::launch::async,
                                          [path = url_] { return passesStartCheck(path); });
            else if (!passesStartCheck(url_))
                return openedDamaged("it fails its check");
        }
        configure();
        if (contents == Contents::nothing)
            createSchema();
        else if (version >= 2)
            reportBookDatabase("schema " + std::to_string(version) + " is newer than " +
                               std::to_string(sql::schemaVersion));
        memoryAtOpen_ = readMemoryRow();
    } catch (const BookFailure& failure) {
        BookFailure checked = checkedAgainstFile(failure);
        if (auto misfit = checked.isDamage() ? std::nullopt : headerMisfitOf(url_))
            checked = BookFailure(SQLITE_CORRUPT, *misfit + ", " + failure.message);
        // Damage met before the book is known to be one: what still reads of it is
        // salvaged all the same, the file's pages read one by one where SQLite stops.
        if (checked.isDamage())
            return db_ ? openedDamaged(checked.message) : setAside(checked.message);
        leaveInPlace(checked);
        return Opening::unavailable;
    }
    unavailable_.reset();
    unavailableFault_.reset();
    unavailableCause_ = BookUnavailability::Cause::fault;
    isNew_ = !existed;
    return Opening::opened;
}

std::optional<BookUnavailability::Cause> BookFile::obstacleAtPath() const {
    struct stat info {};
    if (::lstat(url_.c_str(), &info) != 0)
        return errno == ENOTDIR ? std::optional(BookUnavailability::Cause::dataFolderIsFile)
                                : std::nullopt;
    if (S_ISLNK(info.st_mode) && ::stat(url_.c_str(), &info) != 0)
        return errno == ENOENT ? std::optional(BookUnavailability::Cause::bookIsDanglingLink)
                               : std::nullopt;
    if (S_ISDIR(info.st_mode))
        return BookUnavailability::Cause::bookIsFolder;
    return std::nullopt;
}

void BookFile::requireWritable() {
    // SQLite falls back to reading alone when the file refuses writing; every write
    // would then fail with a cause that the window could not name.
    if (sqlite3_db_readonly(db_, "main") == 1)
        throw BookFailure(SQLITE_READONLY, "it opens only for reading", EACCES);
}

bool BookFile::requiresUnknownColumns() {
    const std::pair<std::string_view, std::span<const std::string_view>> tables[] = {
        {"line", lineColumns}, {"journal_memory", memoryColumns}};
    for (const auto& [table, known] : tables) {
        auto lease = statement(sql::readRequiredColumns);
        sqlite3_bind_text(lease.get(), 1, table.data(), static_cast<int>(table.size()),
                          SQLITE_STATIC);
        int result;
        while ((result = sqlite3_step(lease.get())) == SQLITE_ROW) {
            auto bytes = reinterpret_cast<const char*>(sqlite3_column_text(lease.get(), 0));
            if (bytes && !isOneOf(bytes, known))
                return true;
        }
        if (result != SQLITE_DONE)
            throw failure(result);
    }
    return false;
}

BookFile::Opening BookFile::openedDamaged(const std::string& reason) {
    reportBookDatabase(reason + "; what reads is copied into a new book");
    damage_ = reason;
    try {
        memoryAtOpen_ = readMemoryRow();
    } catch (const BookFailure&) {
        memoryAtOpen_.reset();
    }
    isNew_ = false;
    return Opening::damaged;
}

bool BookFile::isIntact() {
    if (!intactCheck_.valid())
        return true;
    if (intactCheck_.get())
        return true;
    openedDamaged("it fails its check");
    return false;
}

std::string BookFile::readJournalMode() {
    auto lease = statement(sql::readJournalMode);
    int result = sqlite3_step(lease.get());
    if (result != SQLITE_ROW)
        throw failure(result);
    return std::string(columnText(lease.get(), 0).value_or(""));
}

void BookFile::refuse(BookUnavailability::Cause cause, const std::string& message) {
    reportBookDatabase("left in place, " + message);
    // A log of the file's own stays as it is; one that opening made, empty, goes.
    if (hadLog_)
        closeWithoutWriting();
    else
        close();
    unavailable_ = message;
    unavailableFault_ = BookFault{BookFault::Cause::unreadable, url_.parent_path()};
    unavailableCause_ = cause;
}

void BookFile::closeWithoutWriting() {
    if (db_) {
        // SQLite checkpoints and removes the -wal and -shm files when its last
        // connection closes; they stay beside the file, which stays as it was.
        int keep = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    close();
}

int BookFile::moveWithCompanions(const std::string& target) {
    const std::string book = url_.string();
    std::vector<std::string> moved;
    for (std::string suffix : companionSuffixes) {
        if (moveWithoutReplacing(book + suffix, target + suffix, moves_)) {
            moved.push_back(suffix);
            continue;
        }
        const int failed = errno;
        if (failed == ENOENT && !isPresent(book + suffix))
            continue;
        // A log parted from its file is lost to it: those moved go back.
        for (auto back = moved.rbegin(); back != moved.rend(); ++back) {
            if (!moveWithoutReplacing(target + *back, book + *back, moves_))
                reportBookDatabase("stays as " + target + *back + " (errno " +
                                   std::to_string(errno) + ")");
        }
        return failed;
    }
    return 0;
}

void BookFile::leaveInPlace(const BookFailure& failure) {
    reportBookDatabase("left in place, " + failure.message);
    close();
    unavailable_ = failure.message;
    unavailableFault_ = BookFault::of(failure, url_.parent_path());
    unavailableCause_ = BookUnavailability::Cause::fault;
}

BookFailure BookFile::checkedAgainstFile(const BookFailure& failure) const {
    // Pages of another file read as this book's are no damage of the book.
    if (failure.isDamage()) {
        const auto look = held_.look();
        if (look.standing == HeldBookFiles::Standing::replaced)
            return replacedFailure(look.change);
    }
    // Only a check that looked tells the read's damage was none of the file's.
    if (!failure.isDamage() || checkedWhole(url_) != true)
        return failure;
    return BookFailure(SQLITE_IOERR_READ, "a read failed, the file is whole: " + failure.message,
                       failure.systemErrno);
}

BookFile::Opening BookFile::setAside(const std::string& reason) {
    if (!moveAside(reason, false))
        return Opening::unavailable;
    try {
        connect();
        configure();
        createSchema();
    } catch (const BookFailure& failure) {
        unavailableAfter(failure);
        return Opening::unavailable;
    }
    unavailable_.reset();
    unavailableFault_.reset();
    unavailableCause_ = BookUnavailability::Cause::fault;
    isNew_ = true;
    return Opening::rebuilt;
}

bool BookFile::moveAside(const std::string& reason, bool forSalvage) {
    reportBookDatabase("set aside, " + reason);
    // The -wal and -shm files go aside with the file, as they are.
    closeWithoutWriting();
    memoryAtOpen_.reset();
    auto stem = (url_.parent_path() / url_.stem()).string() + ".unreadable-" + setAsideStamp();
    int failed = EEXIST;
    // Two set-asides within one second keep both: the later takes a numbered name.
    for (int attempt = 1; attempt < 1000 && failed == EEXIST; ++attempt) {
        auto target = stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".sqlite";
        bool taken = false;
        for (auto suffix : companionSuffixes)
            taken = taken || isPresent(target + suffix);
        if (taken)
            continue;
        // A salvage stopped once the book is aside is made again from the file named.
        if (forSalvage) {
            if (auto refused = CheckedFileWrite::write(
                    salvageMarkerPath(), std::filesystem::path(target).filename().string())) {
                failed = refused->systemErrno != 0 ? refused->systemErrno : EIO;
                break;
            }
        }
        failed = moveWithCompanions(target);
        if (!failed && isPresent(target))
            setAsideFile_ = target;
    }
    if (failed && forSalvage)
        CheckedFileWrite::removeFile(salvageMarkerPath());
    // A new book never takes the place of a file that stayed, nor a log or index beside
    // it: SQLite would take them for its own.
    bool stayed = false;
    for (auto suffix : companionSuffixes)
        stayed = stayed || isPresent(url_.string() + suffix);
    if (failed || stayed || (forSalvage && !setAsideFile_)) {
        refuse(BookUnavailability::Cause::damagedBookNotMovedAside,
               "it could not be moved aside (errno " + std::to_string(failed) + ")");
        return false;
    }
    return true;
}

} // namespace norvalle
