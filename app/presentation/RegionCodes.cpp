// The region codes a country picker offers, in the order of their names.
#include "app/presentation/RegionCodes.hpp"

#include "app/presentation/CountryName.hpp"
#include "core/records/DeviceRegion.hpp"

#include <algorithm>
#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <utility>

namespace norvalle {

std::vector<std::string> regionCodesByName(const std::vector<std::string>& excluded,
                                           const DisplayLocale& locale) {
    // Names are looked up once here, not again in each comparison of the sort.
    std::vector<std::pair<std::string, std::string>> named; // name, code
    // ICU's array ends with a null pointer, which stops the loop.
    for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) {
        const std::optional<std::string> region = DeviceRegion::normalize(std::string(*code));
        // The comparison is exact and uses the normalised code, so the excluded codes must be
        // upper-case too: "fr" would leave "FR" in the list.
        if (!region || std::find(excluded.begin(), excluded.end(), *region) != excluded.end())
            continue;
        named.emplace_back(countryName(*region, locale), *region);
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(locale.icuName().c_str()), status));
    if (U_SUCCESS(status)) {
        collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        // Stable, so names the collator holds equal keep the order in which ICU lists their codes.
        std::stable_sort(named.begin(), named.end(), [&](const auto& left, const auto& right) {
            UErrorCode compared = U_ZERO_ERROR;
            return collator->compareUTF8(left.first, right.first, compared) == UCOL_LESS;
        });
    } else {
        // Without a collator the pairs sort by the bytes of the name, then by code, which puts
        // "Éthiopie" after "Zambie".
        std::stable_sort(named.begin(), named.end());
    }
    std::vector<std::string> codes;
    for (auto& [name, code] : named)
        codes.push_back(std::move(code));
    return codes;
}

} // namespace norvalle
