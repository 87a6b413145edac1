#include "app/storage/BookMirror.hpp"

#include "app/storage/ProgramHeap.hpp"
#include "app/storage/ThreadedLineReader.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineReader.hpp"

#include <sqlite3.h>

namespace norvalle {

void BookMirror::holdWhole(GlobalState state) {
    state_ = std::move(state);
    whole_ = true;
    knownKeys_.clear();
}

void BookMirror::holdNothingYet() {
    state_ = GlobalState();
    whole_ = false;
    knownKeys_.clear();
}

const GlobalState& BookMirror::holding(const std::set<std::string>& keys, BookFile& file) {
    if (whole_)
        return state_;
    for (const auto& key : keys) {
        if (knownKeys_.contains(key))
            continue;
        // A line that does not read is left out, as loading left it out (and named it):
        // like an absent line, no record stands under the key, and a save writes it afresh.
        LineReader reader(LineReader::UnreadLines::areLeftOut);
        if (auto text = file.readBookLine(key))
            reader.add(key, *text);
        GlobalState line;
        try {
            line = std::move(reader).state();
        } catch (const JSONDecodingError&) {
        }
        copyLine(state_, key, line);
        knownKeys_.insert(key);
    }
    return state_;
}

const GlobalState& BookMirror::whole(BookFile& file) {
    if (whole_)
        return state_;
    // Loading left the lines that do not read out of the state, and so does the mirror.
    ThreadedLineReader reader(LineReader::UnreadLines::areLeftOut);
    file.forEachLine(BookFile::Column::book,
                     [&](std::string_view key, std::string_view text) { reader.add(key, text); });
    reader.finish();
    programHeap::releaseFreedPages();
    try {
        holdWhole(std::move(reader).state());
    } catch (const std::exception& failure) {
        // The book was read whole when it was loaded: what fails now has been damaged
        // since.
        throw BookFailure(SQLITE_CORRUPT,
                          std::string("its book does not read (") + failure.what() + ")");
    }
    return state_;
}

void BookMirror::advance(const GlobalState& state, const BookLine::KeyChanges& changes) {
    // Line by line: copying the whole state on every save would cost more than the save
    // itself in a large book.
    for (const auto& key : changes.changed) {
        copyLine(state_, key, state);
        if (!whole_)
            knownKeys_.insert(key);
    }
    for (const auto& key : changes.removed) {
        copyLine(state_, key, state);
        if (!whole_)
            knownKeys_.insert(key);
    }
}

} // namespace norvalle
