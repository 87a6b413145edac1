#include "app/storage/LoadedLines.hpp"

#include <algorithm>
#include <functional>

namespace norvalle {
namespace {

auto keyOrder = [](const std::pair<std::uint64_t, std::uint64_t>& line, std::uint64_t key) {
    return line.first < key;
};

} // namespace

std::uint64_t LoadedLines::fingerprint(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

void LoadedLines::add(std::string_view key, std::string_view text) {
    lines_.emplace_back(fingerprint(key), fingerprint(text));
}

void LoadedLines::seal() {
    std::sort(lines_.begin(), lines_.end());
}

void LoadedLines::forget(std::string_view key) {
    auto line = std::lower_bound(lines_.begin(), lines_.end(), fingerprint(key), keyOrder);
    if (line != lines_.end() && line->first == fingerprint(key))
        lines_.erase(line);
}

std::optional<std::uint64_t> LoadedLines::text(std::string_view key) const {
    auto line = std::lower_bound(lines_.begin(), lines_.end(), fingerprint(key), keyOrder);
    if (line == lines_.end() || line->first != fingerprint(key))
        return std::nullopt;
    return line->second;
}

} // namespace norvalle
