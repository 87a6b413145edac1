#pragma once

// Every statement run against the book, exactly as the file format fixes them.
namespace norvalle::BookStatements {

inline constexpr const char* journalModeWAL = "PRAGMA journal_mode = WAL";
inline constexpr const char* synchronousFull = "PRAGMA synchronous = FULL";
inline constexpr const char* fullFsync = "PRAGMA fullfsync = ON";
inline constexpr const char* checkpointFullFsync = "PRAGMA checkpoint_fullfsync = ON";
// A log that a checkpoint emptied is cut back to this size when it starts over.
inline constexpr const char* logSizeLimit = "PRAGMA journal_size_limit = 1048576";
inline constexpr const char* readUserVersion = "PRAGMA user_version";
inline constexpr const char* readCacheSize = "PRAGMA cache_size";
inline constexpr const char* setCacheSize = "PRAGMA cache_size = ";
// The page cache of a scan of every line, in KiB.
inline constexpr int scanCacheKibibytes = 256;
inline constexpr const char* setUserVersion = "PRAGMA user_version = ";
inline constexpr int schemaVersion = 1;
inline constexpr const char* readSchemaObjects = "SELECT type, name FROM sqlite_master";
inline constexpr const char* readTableColumns = "SELECT name FROM pragma_table_info(?1)";
// The columns a row must be given, having no default: a later version's column that
// this version's inserts do not name makes every insert fail.
inline constexpr const char* readRequiredColumns =
    "SELECT name FROM pragma_table_info(?1) WHERE \"notnull\" AND dflt_value IS NULL";
inline constexpr const char* readJournalMode = "PRAGMA journal_mode";
// Reads every page of the file once: "ok" when its structure holds.
inline constexpr const char* quickCheck = "PRAGMA quick_check(1)";
// The quick check, and besides that every index's entries against its table's rows and
// every key's order: "ok" when both hold.
inline constexpr const char* integrityCheck = "PRAGMA integrity_check(1)";

inline constexpr const char* createLine = "CREATE TABLE IF NOT EXISTS line (\n"
                                          "  tbl TEXT NOT NULL,\n"
                                          "  id TEXT NOT NULL,\n"
                                          "  book TEXT,\n"
                                          "  account TEXT,\n"
                                          "  tracker TEXT,\n"
                                          "  alive INTEGER NOT NULL DEFAULT 0 CHECK (alive IN "
                                          "(0, 1)),\n"
                                          "  PRIMARY KEY (tbl, id)\n"
                                          ") WITHOUT ROWID";
inline constexpr const char* createLineUnsent =
    "CREATE INDEX IF NOT EXISTS line_unsent ON line (tbl, id) WHERE book IS NOT account";
inline constexpr const char* createLineTracker =
    "CREATE INDEX IF NOT EXISTS line_tracker ON line (tracker) WHERE tracker IS NOT NULL";
inline constexpr const char* createJournalMemory =
    "CREATE TABLE IF NOT EXISTS journal_memory (\n"
    "  only INTEGER PRIMARY KEY CHECK (only = 1),\n"
    "  epoch INTEGER NOT NULL DEFAULT 0,\n"
    "  cursor INTEGER NOT NULL DEFAULT 0,\n"
    "  base INTEGER NOT NULL DEFAULT 0,\n"
    "  version INTEGER NOT NULL DEFAULT 1,\n"
    "  skipped TEXT NOT NULL DEFAULT '[]',\n"
    "  send_mass_deletion INTEGER NOT NULL DEFAULT 0 CHECK (send_mass_deletion IN (0, 1)),\n"
    "  owner TEXT NOT NULL DEFAULT ''\n"
    ")";

// What this device alone keeps beside the state, never synced: text values under keys
// of the program's choosing (the calendar writes that wait, the links of the calendar
// copies). A book made before it gains the table when it is opened.
inline constexpr const char* createDeviceEntry = "CREATE TABLE IF NOT EXISTS device_entry (\n"
                                                 "  key TEXT PRIMARY KEY,\n"
                                                 "  value TEXT NOT NULL\n"
                                                 ") WITHOUT ROWID";
inline constexpr const char* hasDeviceEntryTable =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'device_entry'";
inline constexpr const char* readDeviceEntries = "SELECT key, value FROM device_entry";
inline constexpr const char* writeDeviceEntry =
    "INSERT OR REPLACE INTO device_entry (key, value) VALUES (?1, ?2)";
inline constexpr const char* deleteDeviceEntry = "DELETE FROM device_entry WHERE key = ?1";
inline constexpr const char* deleteAllDeviceEntries = "DELETE FROM device_entry";

// The mark of the copy that wrote the book last: which run, and how many commits it had
// made. Written in every commit, read back from the file's own pages to tell the book this
// copy wrote from another put in its place. A book made before it gains the table at its
// first commit.
inline constexpr const char* createWriterMark = "CREATE TABLE IF NOT EXISTS writer_mark (\n"
                                                "  only INTEGER PRIMARY KEY CHECK (only = 1),\n"
                                                "  mark TEXT NOT NULL\n"
                                                ")";
inline constexpr const char* writeWriterMark =
    "INSERT OR REPLACE INTO writer_mark (only, mark) VALUES (1, ?1)";
inline constexpr const char* readWriterMark = "SELECT mark FROM writer_mark WHERE only = 1";

inline constexpr const char* readMemory = "SELECT epoch, cursor, base, version, skipped, "
                                          "send_mass_deletion, owner FROM journal_memory WHERE "
                                          "only = 1";

inline constexpr const char* readBookLines =
    "SELECT tbl, id, book FROM line WHERE book IS NOT NULL";
inline constexpr const char* readAccountLines =
    "SELECT tbl, id, account FROM line WHERE account IS NOT NULL";
// Every row, for reading what still reads of a damaged book: a row with its key lost, or
// with neither text, is one that did not read.
inline constexpr const char* readEveryLine =
    "SELECT tbl, id, book, account, tracker, alive FROM line";
inline constexpr const char* insertWholeLine = "INSERT OR REPLACE INTO line (tbl, id, book, "
                                               "account, tracker, alive) VALUES (?1, ?2, ?3, ?4, "
                                               "?5, ?6)";
inline constexpr const char* readBookLine = "SELECT book FROM line WHERE tbl = ?1 AND id = ?2";

inline constexpr const char* updateBook = "UPDATE line SET book = ?1 WHERE tbl = ?2 AND id = ?3";
inline constexpr const char* insertBook = "INSERT INTO line (book, tbl, id) VALUES (?1, ?2, ?3)";
inline constexpr const char* clearBook = "UPDATE line SET book = NULL WHERE tbl = ?1 AND id = ?2";
inline constexpr const char* updateAccount =
    "UPDATE line SET account = ?1, tracker = ?2, alive = ?3 WHERE tbl = ?4 AND id = ?5";
inline constexpr const char* insertAccount =
    "INSERT INTO line (account, tracker, alive, tbl, id) VALUES (?1, ?2, ?3, ?4, ?5)";
inline constexpr const char* clearAccount =
    "UPDATE line SET account = NULL, tracker = NULL, alive = 0 WHERE tbl = ?1 AND id = ?2";
inline constexpr const char* deleteEmptyLine =
    "DELETE FROM line WHERE tbl = ?1 AND id = ?2 AND book IS NULL AND account IS NULL";
inline constexpr const char* writeMemory =
    "INSERT OR REPLACE INTO journal_memory (only, epoch, cursor, base, version, skipped, "
    "send_mass_deletion, owner)\n"
    "VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7)";
inline constexpr const char* clearAllAccount =
    "UPDATE line SET account = NULL, tracker = NULL, alive = 0 WHERE account IS NOT NULL";
inline constexpr const char* deleteBookless = "DELETE FROM line WHERE book IS NULL";
inline constexpr const char* deleteAllLines = "DELETE FROM line";
inline constexpr const char* deleteMemory = "DELETE FROM journal_memory";
inline constexpr const char* begin = "BEGIN IMMEDIATE";
inline constexpr const char* commit = "COMMIT";
inline constexpr const char* rollback = "ROLLBACK";

} // namespace norvalle::BookStatements
