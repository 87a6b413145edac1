#pragma once

// The book's picture of what its file holds, against which each save finds the lines
// it must send.

#include "app/storage/BookFile.hpp"
#include "core/journal/BookLine.hpp"
#include "core/records/GlobalState.hpp"

#include <set>
#include <string>

namespace norvalle {

// What the book's file holds, as the state its lines read to: always the file's
// contents, moved only once a write has committed. Loading hands the state it read to
// its caller without keeping a copy; the mirror then learns lines from the file as
// saves ask for them, one key at a time for a save that names its keys, the whole book
// the first time a save compares the whole state.
class BookMirror {
public:
    // Holds `state` as everything the file holds (a new, emptied or rebuilt book).
    void holdWhole(GlobalState state);
    // Holds nothing and knows nothing yet: the file keeps what was loaded.
    void holdNothingYet();
    bool isWhole() const { return whole_; }

    // The mirror with every line of `keys` read from the file when not known yet; the
    // state holds those keys as the file does, and maybe others. Throws BookFailure.
    const GlobalState& holding(const std::set<std::string>& keys, BookFile& file);
    // The whole mirror, the book read from the file when not held yet. Throws
    // BookFailure, one of damage when a line does not read.
    const GlobalState& whole(BookFile& file);
    // What the mirror holds, whole or not, for a rebuild that must not lose it.
    const GlobalState& held() const { return state_; }

    // After a commit: the lines of `changes` now read as in `state`.
    void advance(const GlobalState& state, const BookLine::KeyChanges& changes);

private:
    GlobalState state_;
    bool whole_ = true;
    // While not whole, the line keys read from the file so far.
    std::set<std::string> knownKeys_;
};

} // namespace norvalle
