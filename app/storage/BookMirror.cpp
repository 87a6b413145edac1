#include "app/storage/BookMirror.hpp"

#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineReader.hpp"

#include <vector>

namespace norvalle {

void BookMirror::holdWhole(GlobalState state) {
    state_ = std::move(state);
    whole_ = true;
    knownKeys_.clear();
    loaded_.clear();
}

void BookMirror::holdLoaded(LoadedLines loaded) {
    state_ = GlobalState();
    whole_ = false;
    knownKeys_.clear();
    loaded_ = std::move(loaded);
}

void BookMirror::learn(const std::string& key, const GlobalState& state, const std::string* text,
                       BookFile& file) {
    knownKeys_.insert(key);
    const auto loaded = loaded_.text(key);
    if (!loaded)
        return;
    if (text && LoadedLines::fingerprint(*text) == *loaded)
        copyLine(state_, key, state);
    else
        holdFileLine(key, file.readBookLine(key));
}

void BookMirror::holdFileLine(const std::string& key, const std::optional<std::string>& text) {
    // A line that does not read is left out, as loading left it out (and named it):
    // like an absent line, no record stands under the key, and a save writes it afresh.
    LineReader reader(LineReader::UnreadLines::areLeftOut);
    if (text)
        reader.add(key, *text);
    GlobalState line;
    try {
        line = std::move(reader).state();
    } catch (const JSONDecodingError&) {
    }
    copyLine(state_, key, line);
}

const GlobalState& BookMirror::holding(const GlobalState& state, const std::set<std::string>& keys,
                                       BookFile& file) {
    if (whole_)
        return state_;
    std::set<std::string> unknown;
    for (const auto& key : keys)
        if (!knownKeys_.contains(key))
            unknown.insert(key);
    if (unknown.empty())
        return state_;
    const auto lines = bookLines(state, unknown);
    for (const auto& key : unknown) {
        auto line = lines.find(key);
        learn(key, state, line == lines.end() ? nullptr : &line->second.text, file);
    }
    return state_;
}

const GlobalState& BookMirror::whole(const GlobalState& state, BookFile& file) {
    if (whole_)
        return state_;
    const auto lines = bookLines(state);
    for (const auto& [key, line] : lines)
        if (!knownKeys_.contains(key))
            learn(key, state, &line.text, file);
    // The lines loaded that the caller no longer holds, which it removed: only the file
    // names them.
    std::vector<std::pair<std::string, std::string>> removed;
    file.forEachLine(BookFile::Column::book, [&](std::string_view key, std::string_view text) {
        const std::string name(key);
        if (!lines.contains(name) && !knownKeys_.contains(name) && loaded_.text(key))
            removed.emplace_back(name, text);
    });
    for (const auto& [key, text] : removed)
        holdFileLine(key, text);
    whole_ = true;
    knownKeys_.clear();
    loaded_.clear();
    return state_;
}

void BookMirror::advance(const GlobalState& state, const BookLine::KeyChanges& changes) {
    // Line by line: copying the whole state on every save would cost more than the save
    // itself in a large book.
    for (const auto* keys : {&changes.changed, &changes.removed}) {
        for (const auto& key : *keys) {
            copyLine(state_, key, state);
            if (!whole_)
                knownKeys_.insert(key);
        }
    }
}

} // namespace norvalle
