/*
 * Caches expanded occurrences by block of time and then by file path, with the blocks ordered by
 * last use. A caller gets its block from blockOf(), asks find(), and on a miss walks the rules for
 * the whole block and hands the result to keep(). Both take the lock before heldOf() and trim(),
 * which rely on it and do not lock themselves.
 */
#include "app/services/SeriesExpansions.hpp"

#include "app/services/HeldEventFiles.hpp"

namespace norvalle {

std::optional<SeriesExpansions::Block> SeriesExpansions::blockOf(Instant from, Instant to) {
    if (to - from > longestWindow)
        return std::nullopt;
    const std::int64_t length = std::chrono::seconds(blockLength).count();
    const auto since = secondsOf(from);
    // Rounded down for instants before the epoch too.
    const auto index = since / length - (since % length < 0 ? 1 : 0);
    // One second before the epoch divides to 0 with a negative remainder, so the index is -1 and
    // the block starts 28 days before the epoch. A window of 36 hours counts as 2 days, which
    // makes its block 30 days long.
    const auto start = instantFromSeconds(index * length);
    return Block{start, start + blockLength + std::chrono::ceil<std::chrono::days>(to - from)};
}

std::optional<SeriesExpansions::Kept>
SeriesExpansions::find(const Block& block, Instant from, Instant to, const QString& path,
                       const std::shared_ptr<HeldEventFile>& held) {
    const std::lock_guard lock(mutex_);
    auto& files = heldOf(block).files;
    auto found = files.find(path);
    // The weak pointer keeps no file alive; once the file is read anew or let go, the entry no
    // longer matches and counts as a miss.
    if (found == files.end() || found->second.reading.lock() != held ||
        found->second.spent != held->spent)
        return std::nullopt;
    const auto& kept = found->second.kept;
    Kept within{kept.whole, {}};
    for (const auto& event : kept.events)
        if (event.overlaps(from, to))
            within.events.push_back(event);
    return within;
}

void SeriesExpansions::keep(const Block& block, const QString& path,
                            const std::shared_ptr<HeldEventFile>& held, Kept kept) {
    const std::lock_guard lock(mutex_);
    auto& expansion = heldOf(block).files[path];
    // A new entry takes off 0 and a replaced one its old count, so `held_` stays the sum over all
    // blocks.
    held_ -= expansion.kept.events.size();
    held_ += kept.events.size();
    expansion = Expansion{held, held->spent, std::move(kept)};
}

std::size_t SeriesExpansions::size() const {
    const std::lock_guard lock(mutex_);
    return held_;
}

SeriesExpansions::Held& SeriesExpansions::heldOf(const Block& block) {
    for (auto at = blocks_.begin(); at != blocks_.end(); ++at)
        if (at->block == block) {
            // Splicing relinks the node without copying its files.
            blocks_.splice(blocks_.begin(), blocks_, at);
            return blocks_.front();
        }
    // The new block goes in front and trim() takes from the back, so the block returned below is
    // never the one dropped.
    blocks_.push_front(Held{block, {}});
    trim();
    return blocks_.front();
}

void SeriesExpansions::trim() {
    while (blocks_.size() > blocks) {
        for (auto& [path, expansion] : blocks_.back().files)
            held_ -= expansion.kept.events.size();
        blocks_.pop_back();
    }
}

} // namespace norvalle
