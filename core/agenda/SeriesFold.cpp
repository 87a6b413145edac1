// The fold of a series' overlapping occurrences into the first of each run.
#include "core/agenda/SeriesFold.hpp"

#include <functional>
#include <unordered_map>
#include <utility>

namespace norvalle {
namespace {

using SeriesName = std::pair<std::string_view, std::string_view>;

struct SeriesNameHash {
    std::size_t operator()(const SeriesName& name) const {
        const std::size_t calendar = std::hash<std::string_view>{}(name.first);
        return calendar ^ (std::hash<std::string_view>{}(name.second) + 0x9e3779b97f4a7c15ULL +
                           (calendar << 6) + (calendar >> 2));
    }
};

} // namespace

std::vector<std::optional<std::size_t>>
foldOverlappingSeries(const std::vector<SeriesPiece>& pieces) {
    std::vector<std::optional<std::size_t>> folded(pieces.size());
    // The last kept piece of each series.
    std::unordered_map<SeriesName, std::size_t, SeriesNameHash> lastKept;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const SeriesPiece& piece = pieces[index];
        if (piece.series.empty())
            continue;
        const auto [kept, isFirst] = lastKept.try_emplace({piece.calendar, piece.series}, index);
        if (isFirst)
            continue;
        if (piece.start < pieces[kept->second].end)
            folded[index] = kept->second;
        else
            kept->second = index;
    }
    return folded;
}

} // namespace norvalle
