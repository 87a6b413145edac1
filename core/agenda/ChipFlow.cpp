#include "core/agenda/ChipFlow.hpp"

#include "core/calendar/EngineConfig.hpp"

#include <algorithm>
#include <cmath>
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
    for (auto band = bands.begin(); band != bands.end(); ++band) {
        const double chip = chipWidth(*band, chipWidths, width);
        if (x > 0 && x + chip > width) {
            if (static_cast<std::int64_t>(result.lines.size()) == maxLines) {
                result.more.assign(band, bands.end());
                break;
            }
            result.lines.emplace_back();
            x = 0;
        }
        result.lines.back().push_back({*band, x, chip});
        x += chip + gap;
    }
    if (!result.more.empty()) {
        std::vector<LaneChip>& last = result.lines.back();
        while (!last.empty() && width < last.back().x + last.back().width + gap + moreWidth) {
            result.more.insert(result.more.begin(), last.back().band);
            last.pop_back();
        }
    }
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
