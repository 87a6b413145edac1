// Fitting grid bands into rows through the agenda composition's split.
#include "app/agenda/FitBands.hpp"

#include "core/agenda/BandSplit.hpp"

#include <unordered_map>

namespace norvalle {

// Splits grid bands at a row limit by handing their source bands to BandSplit and mapping both
// parts back by key. This relies on a band's id equalling its source's key: a key without a match
// is dropped, and among duplicate ids the first band wins.
FittedBands fitBands(const std::vector<GridBand>& bands, std::int64_t rowLimit) {
    std::unordered_map<std::string, const GridBand*> byKey;
    std::vector<AgendaBand> sources;
    for (const GridBand& band : bands) {
        byKey.try_emplace(band.id(), &band);
        sources.push_back(band.source);
    }
    const BandSplit split = BandSplit::fit(sources, rowLimit);
    const auto gridBandsOf = [&](const std::vector<AgendaBand>& part) {
        std::vector<GridBand> result;
        for (const AgendaBand& band : part)
            if (const auto found = byKey.find(band.key()); found != byKey.end())
                result.push_back(*found->second);
        return result;
    };
    return {gridBandsOf(split.shown), gridBandsOf(split.hidden), split.rows};
}

} // namespace norvalle
