#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/model/state/ModelEnums.hpp"
#include "app/presentation/Phrases.hpp"

#include <optional>
#include <string>
#include <vector>

// The pile's estimated things in three sections by how soon they come back, and the
// thing the pile keeps in focus.
namespace norvalle::PileSections {

struct EstimatedGroup {
    std::string id;
    std::string title;
    std::vector<Entry> entries;

    bool operator==(const EstimatedGroup&) const = default;
};

// "soon", "quarter" and "later": the estimated things of each coming list, in that
// list's order; sections without a thing are left out.
std::vector<EstimatedGroup> sections(const Listing& listing, const Phrases& phrases);

// The sections' entries one section after the other.
std::vector<Entry> estimatedEntries(const std::vector<EstimatedGroup>& sections);

// The thing in focus in the panel's view: the chosen thing when the view lists it;
// in the to-place view with nothing chosen and nothing selected, its first thing.
std::optional<std::string> focus(PanelView view, const Listing& listing,
                                 const std::vector<Entry>& estimated,
                                 const std::optional<std::string>& chosenTrackerId,
                                 bool somethingSelected);

} // namespace norvalle::PileSections
