#pragma once

// The book's picture of what its file holds, as this copy read and wrote it, against
// which each save finds the lines it must send.

#include "app/storage/BookFile.hpp"
#include "app/storage/LoadedLines.hpp"
#include "core/journal/BookLine.hpp"
#include "core/records/GlobalState.hpp"

#include <optional>
#include <set>
#include <string>

namespace norvalle {

// What the book's file holds as far as this copy knows it: the lines it read and the
// lines it wrote, moved only once a write has committed. A save sends the lines where
// the caller's state differs from it, so that a line another copy wrote since, and this
// copy never changed, is neither rewritten nor removed.
//
// Loading hands the state it read to its caller without keeping a copy; the mirror then
// keeps each line's fingerprint only, and learns a line when a save asks for it: a line
// the caller still holds as it was read is taken from the caller's state, one the caller
// changed or removed is read from the file (its text is of no matter, only that it
// differs), and one this copy never read is not held, so that it is written if the
// caller has it and left alone if not.
class BookMirror {
public:
    // Holds `state` as everything the file holds (a new, emptied or rebuilt book).
    void holdWhole(GlobalState state);
    // Holds no line yet, only the fingerprints of the lines loaded.
    void holdLoaded(LoadedLines loaded);
    bool isWhole() const { return whole_; }

    // The mirror with every line of `keys` learnt against `state`, which holds what the
    // caller holds under them; it holds those keys as this copy knows the file, and
    // maybe others. Throws BookFailure.
    const GlobalState& holding(const GlobalState& state, const std::set<std::string>& keys,
                               BookFile& file);
    // The whole mirror, every line loaded learnt against `state`, the caller's whole state.
    // Throws BookFailure.
    const GlobalState& whole(const GlobalState& state, BookFile& file);
    // What the mirror holds, whole or not.
    const GlobalState& held() const { return state_; }

    // After a commit: the lines of `changes` now read as in `state`.
    void advance(const GlobalState& state, const BookLine::KeyChanges& changes);

private:
    // Learns the line under `key`, whose text in the caller's state is `text` (none when
    // the caller has no line under it).
    void learn(const std::string& key, const GlobalState& state, const std::string* text,
               BookFile& file);
    // Holds the line under `key` as `text` reads, or none.
    void holdFileLine(const std::string& key, const std::optional<std::string>& text);

    GlobalState state_;
    bool whole_ = true;
    // While not whole, the line keys learnt so far.
    std::set<std::string> knownKeys_;
    // While not whole, the lines loaded; those learnt since are known keys.
    LoadedLines loaded_;
};

} // namespace norvalle
