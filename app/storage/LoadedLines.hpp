#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle {

// The fingerprint of each line as it was loaded, without its text or its key: what tells
// a later save whether the caller still holds a line as it was read. Two 64-bit hashes
// a line, so that a large book costs a few megabytes and no allocation per line.
class LoadedLines {
public:
    // While loading; then `seal` before any lookup.
    void add(std::string_view key, std::string_view text);
    void seal();
    // A line loaded that is not to be compared (it did not read).
    void forget(std::string_view key);
    // The fingerprint of the text loaded under `key`; none when no line was loaded under it.
    std::optional<std::uint64_t> text(std::string_view key) const;
    void clear() { lines_.clear(); }

    static std::uint64_t fingerprint(std::string_view text);

private:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> lines_; // by key fingerprint
};

} // namespace norvalle
