#pragma once

#include "app/agenda/GridBand.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <optional>
#include <string>

// What a band shows of its thing, read once from the band and the model: the texts, the
// marks and the flags its looks depend on. Hosts (the floating lane, the month grid) build
// it when they take new bands and hand it to the band's painter and view.
namespace norvalle {

class AppModel;

// A band over its days with its title and marks, a chip with its title, or a chip with
// its icons only.
enum class BandMode { band, chip, icon };

struct BandFace {
    std::string trackerId;
    std::string title;
    std::string category;
    // The platform symbol of the category and the category's name, which speaks for it.
    std::string symbol;
    std::string categoryName;
    // "status.overdue" with the day the thing fell late, on a late band.
    std::optional<std::string> lateText;
    // Whom the thing is for.
    std::optional<std::string> forWhom;
    bool once = false;
    bool appointment = false;
    bool continuesBefore = false;
    bool continuesAfter = false;
    bool isSoon = false;
    bool isBookmarked = false;
    bool isProjection = false;

    static BandFace of(const AppModel& model, const ViewEnvironment& environment,
                       const GridBand& band);

    // In mode band the title; as a chip or an icon, the title and the late text joined by
    // " · ".
    std::string tooltip(BandMode mode) const;

    bool operator==(const BandFace&) const = default;
};

// How opaque a band is drawn: a projection 0.3 (0.6 hovered), chosen or not; otherwise a
// soon band that is not chosen 0.5 (0.8 hovered); otherwise 1.
double bandOpacity(const BandFace& face, bool chosen, bool hovered);

// Whether the band stands for the thing the model has chosen, or, with none chosen, for
// the pile's focused thing.
bool isChosenBand(const AppModel& model, const std::string& trackerId);

} // namespace norvalle
