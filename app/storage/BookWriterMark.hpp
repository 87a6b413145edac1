#pragma once

// The mark a copy of the program writes into the book with every commit: the run that
// wrote it, and how many commits that run had made. Read back from the pages of the file
// itself, it tells the book this copy wrote from another file put in its place, whatever
// the file's times, size or inode say.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace norvalle {

struct BookWriterMark {
    // 32 hexadecimal digits, drawn at random when the book is opened.
    std::string run;
    // The commits this run had made when it wrote the mark, from 1.
    std::uint64_t commit = 0;

    // A run never drawn before.
    static std::string newRun();
    std::string text() const;
    // None when `text` is not a mark's.
    static std::optional<BookWriterMark> parse(std::string_view text);
    bool operator==(const BookWriterMark&) const = default;
};

// What the book's file holds, by its own pages, without the write-ahead log beside it.
struct BookFileMark {
    enum class Reading {
        marked,    // the file's pages hold a mark
        unmarked,  // a database whose pages hold no mark (a book no run marked yet)
        notABook,  // the file does not read as a database
        notLooked, // the file could not be opened (gone, or the disk refused)
    };
    Reading reading = Reading::notLooked;
    std::optional<BookWriterMark> mark;

    static BookFileMark read(const std::filesystem::path& book);
    bool operator==(const BookFileMark&) const = default;
};

} // namespace norvalle
