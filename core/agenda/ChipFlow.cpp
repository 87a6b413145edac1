#include "core/agenda/ChipFlow.hpp"

#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace norvalle {
namespace {

double chipWidth(const AgendaBand& band, const std::map<std::string, double>& chipWidths,
                 double width) {
    double measured = EngineConfig::widestChip;
    if (const auto found = chipWidths.find(band.key());
        found != chipWidths.end() && !(found->second > EngineConfig::widestChip)) {
        measured = found->second;
    }
    return std::min(measured, width);
}

} // namespace

ChipFlow ChipFlow::flow(const std::vector<AgendaBand>& bands,
                        const std::map<std::string, double>& chipWidths, std::int64_t maxLines,
                        double width, double gap, double moreWidth) {
    ChipFlow result;
    result.lines.emplace_back();
    double x = 0;
    auto band = bands.begin();
    for (; band != bands.end(); ++band) {
        const double chip = chipWidth(*band, chipWidths, width);
        if (x > 0 && x + chip > width) {
            if (static_cast<std::int64_t>(result.lines.size()) == maxLines)
                break;
            result.lines.emplace_back();
            x = 0;
        }
        result.lines.back().push_back({*band, x, chip});
        x += chip + gap;
    }
    if (band == bands.end())
        return result;
    // The chips at the end of the last line that leave no room for the "more" control
    // go behind it, before the bands that found no line. Made once: "more" may hold
    // thousands of bands.
    std::vector<LaneChip>& last = result.lines.back();
    auto kept = last.end();
    while (kept != last.begin() &&
           width < std::prev(kept)->x + std::prev(kept)->width + gap + moreWidth)
        --kept;
    result.more.reserve(static_cast<std::size_t>(last.end() - kept) +
                        static_cast<std::size_t>(bands.end() - band));
    for (auto chip = kept; chip != last.end(); ++chip)
        result.more.push_back(std::move(chip->band));
    last.erase(kept, last.end());
    result.more.insert(result.more.end(), band, bands.end());
    return result;
}

std::size_t ChipFlow::readCount(std::int64_t maxLines, double width, double gap, double leastChip) {
    constexpr std::size_t every = std::numeric_limits<std::size_t>::max();
    const double least = std::min(leastChip, width);
    if (maxLines <= 0 || !(least > 0) || !(least + gap > 0) || !std::isfinite(width)) {
        return every;
    }
    // The k-th chip of a line starts at least (k - 1) × (least + gap) in; one more than
    // the bound keeps a rounding in the flow's sums on the safe side.
    const double perLine = std::floor((width - least) / (least + gap)) + 2;
    const double lines = static_cast<double>(maxLines);
    if (!(perLine * lines < 1e9)) {
        return every;
    }
    return static_cast<std::size_t>(perLine * lines) + 1;
}

} // namespace norvalle
