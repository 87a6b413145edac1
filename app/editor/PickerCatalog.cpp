/*
 * Prepares the search once and answers each query by plain substring tests on folded text. The
 * constructor folds the titles, in parallel with the catalog, and gives each kind the indices of
 * its entries; chipKinds and groups then walk those lists. The groups hold pointers into the
 * catalog, so they stay valid only while that vector is neither changed nor destroyed.
 */
#include "app/editor/PickerCatalog.hpp"

#include "app/presentation/Phrases.hpp"
#include "core/planners/ProposalText.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <map>

namespace norvalle {

PickerCatalog::PickerCatalog(const std::vector<CatalogEntry>& catalog,
                             std::vector<PickerKind> kinds)
    : catalog_(catalog) {
    foldedTitles_.reserve(catalog.size());
    for (const CatalogEntry& entry : catalog) {
        foldedTitles_.push_back(ProposalText::folded(entry.title));
    }
    std::map<std::string, std::size_t, std::less<>> kindIndex;
    for (PickerKind& kind : kinds) {
        // Folded before the kind is moved from on the lines below.
        std::string folded = ProposalText::folded(kind.name);
        // The size before the push is the new kind's position. emplace keeps the first of two
        // equal identifiers, so a repeated kind gets no entries and therefore no chip or group.
        kindIndex.emplace(kind.id, kinds_.size());
        kinds_.push_back({std::move(kind), std::move(folded), {}});
    }
    for (std::size_t index = 0; index < catalog.size(); ++index) {
        if (const auto found = kindIndex.find(catalog[index].category); found != kindIndex.end()) {
            // Indices are added in rising order, which keeps each kind's entries in catalog order.
            kinds_[found->second].entries.push_back(index);
        }
    }
}

std::vector<std::string> PickerCatalog::chipKinds() const {
    std::vector<std::string> ids;
    for (const FoldedKind& kind : kinds_) {
        if (!kind.entries.empty()) {
            ids.push_back(kind.kind.id);
        }
    }
    return ids;
}

std::vector<PickerGroup> PickerCatalog::groups(const std::set<std::string>& filters,
                                               std::string_view query) const {
    const std::string folded = ProposalText::folded(query);
    std::vector<PickerGroup> groups;
    for (const FoldedKind& kind : kinds_) {
        if (!filters.empty() && !filters.contains(kind.kind.id)) {
            continue;
        }
        // An empty folded query is found at position 0 of any name, so it matches every kind and
        // lets all their entries through. In the same way a query found in a kind's name brings in
        // all its entries, whatever their titles.
        const bool kindMatches = kind.foldedName.find(folded) != std::string::npos;
        PickerGroup group{kind.kind.id, {}};
        for (const std::size_t index : kind.entries) {
            if (kindMatches || foldedTitles_[index].find(folded) != std::string::npos) {
                group.entries.push_back(&catalog_[index]);
            }
        }
        if (!group.entries.empty()) {
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

std::optional<std::string> pickerNoMatchLine(std::string_view query,
                                             const std::vector<PickerGroup>& groups,
                                             const Phrases& phrases) {
    // The query is trimmed but not folded, so the line repeats it with the user's own capitals and
    // accents.
    const std::string trimmed = text::trimmedWhitespace(query);
    if (trimmed.empty() || !groups.empty()) {
        return std::nullopt;
    }
    return phrases.sentence("add.noMatch", {trimmed});
}

} // namespace norvalle
