#include "app/services/SeriesExpansions.hpp"

#include "app/services/HeldEventFiles.hpp"

namespace norvalle {

std::optional<std::vector<StoreEvent>>
SeriesExpansions::find(Instant from, Instant to, const QString& path,
                       const std::shared_ptr<HeldEventFile>& held) {
    const std::lock_guard lock(mutex_);
    auto& window = windowOf(from, to);
    auto found = window.files.find(path);
    if (found == window.files.end() || found->second.reading.lock() != held ||
        found->second.spent != held->spent)
        return std::nullopt;
    return found->second.events;
}

void SeriesExpansions::keep(Instant from, Instant to, const QString& path,
                            const std::shared_ptr<HeldEventFile>& held,
                            const std::vector<StoreEvent>& events) {
    const std::lock_guard lock(mutex_);
    auto& window = windowOf(from, to);
    auto& kept = window.files[path];
    held_ -= kept.events.size();
    kept = Expansion{held, held->spent, events};
    held_ += events.size();
    trim();
}

SeriesExpansions::Window& SeriesExpansions::windowOf(Instant from, Instant to) {
    for (auto at = windows_.begin(); at != windows_.end(); ++at)
        if (at->from == from && at->to == to) {
            windows_.splice(windows_.begin(), windows_, at);
            return windows_.front();
        }
    windows_.push_front(Window{from, to, {}});
    trim();
    return windows_.front();
}

void SeriesExpansions::trim() {
    while (windows_.size() > 1 && (windows_.size() > windows || held_ > occurrences)) {
        for (auto& [path, expansion] : windows_.back().files)
            held_ -= expansion.events.size();
        windows_.pop_back();
    }
}

} // namespace norvalle
