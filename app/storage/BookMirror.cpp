#include "app/storage/BookMirror.hpp"

#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineReader.hpp"

#include <functional>

namespace norvalle {

std::uint64_t lineFingerprint(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

void BookMirror::holdWhole(GlobalState state) {
    state_ = std::move(state);
    whole_ = true;
    knownKeys_.clear();
    loaded_.clear();
}

void BookMirror::holdLoaded(LineFingerprints loaded) {
    state_ = GlobalState();
    whole_ = false;
    knownKeys_.clear();
    loaded_ = std::move(loaded);
}

void BookMirror::learn(const std::string& key, const GlobalState& state, const std::string* text,
                       BookFile& file) {
    knownKeys_.insert(key);
    auto loaded = loaded_.find(key);
    if (loaded == loaded_.end())
        return;
    const bool unchanged = text && lineFingerprint(*text) == loaded->second;
    loaded_.erase(loaded);
    if (unchanged) {
        copyLine(state_, key, state);
        return;
    }
    // A line that does not read is left out, as loading left it out (and named it):
    // like an absent line, no record stands under the key, and a save writes it afresh.
    LineReader reader(LineReader::UnreadLines::areLeftOut);
    if (auto fileText = file.readBookLine(key))
        reader.add(key, *fileText);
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
    std::set<std::string> unknown;
    for (const auto& [key, fingerprint] : loaded_)
        unknown.insert(key);
    holding(state, unknown, file);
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
            if (!whole_) {
                knownKeys_.insert(key);
                loaded_.erase(key);
            }
        }
    }
}

} // namespace norvalle
