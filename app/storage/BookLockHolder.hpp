#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace norvalle {

// Who holds the book's lock, as the lock file tells: its first line is the holder's
// process identifier in decimal, its second the name of the machine that process runs
// on, so that a copy on another machine sharing the home is told apart from one here.
// A file written before the machine was named holds the identifier alone.
struct BookLockHolder {
    std::optional<std::int32_t> pid;
    // None when the file names no machine.
    std::optional<std::string> machine;

    bool operator==(const BookLockHolder&) const = default;

    // Whether the holder runs on this machine, as far as the file tells: one that names
    // no machine is taken as this one's. Only then may its identifier be looked up here.
    bool isOnThisMachine() const;
    // "4321", "4321 on atelier" or "?", for a diagnostic line.
    std::string text() const;

    // The lock file's text for this process: its identifier and this machine's name.
    static std::string ofThisProcess();
    // The holder an open lock file names; empty where the text does not read as one.
    static BookLockHolder read(int descriptor);
    // The same of the data folder's lock file, read without taking the lock; empty when
    // the file is not a plain file that opens.
    static BookLockHolder read(const std::filesystem::path& dataFolder);
    // The holder a lock file's text names.
    static BookLockHolder parse(std::string_view text);
};

// This machine's host name; empty when the system does not give one.
std::string thisMachineName();

} // namespace norvalle
