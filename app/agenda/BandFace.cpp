// A band's face.
#include "app/agenda/BandFace.hpp"

#include "app/agenda/ComesBack.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"

namespace norvalle {

// Copies what a band shows out of the model, the environment and the band's own data into a plain
// value, so that painting it or comparing two faces needs no further look at the model. The late
// text is set only where the band has a day it fell late, and its presence is what the tooltip
// tests. Opacity follows from the face's flags together with the chosen state, which is asked of
// the model apart because a face doesn't hold it.
BandFace BandFace::of(const AppModel& model, const ViewEnvironment& environment,
                      const GridBand& band) {
    const Tracker& tracker = band.tracker();
    const AgendaBand& source = band.source;
    BandFace face;
    face.trackerId = tracker.id;
    face.title = tracker.title;
    face.category = tracker.category;
    face.symbol = categorySymbol(*environment.styles, tracker.category);
    face.categoryName = environment.styles->style(tracker.category).name;
    if (source.lateSince)
        face.lateText = environment.phrases().sentence(
            "status.overdue", {environment.texts->dates().shortDayMonthText(*source.lateSince)});
    face.forWhom = model.forWhomName(tracker);
    face.once = !comesBack(tracker.rule.schedule);
    face.appointment = tracker.rule.mode == Mode::appointment;
    face.continuesBefore = source.continuesBefore;
    face.continuesAfter = source.continuesAfter;
    face.isSoon = source.isSoon;
    face.isBookmarked = source.isBookmarked;
    face.isProjection = source.isProjection();
    return face;
}

std::string BandFace::tooltip(BandMode mode) const {
    if (mode == BandMode::band || !lateText)
        return title;
    return title + " · " + *lateText;
}

double bandOpacity(const BandFace& face, bool chosen, bool hovered) {
    if (face.isProjection)
        return hovered ? 0.6 : 0.3;
    // A projection has already returned, so a band that is both projected and soon takes 0.3, not
    // 0.5.
    if (face.isSoon && !chosen)
        return hovered ? 0.8 : 0.5;
    return 1;
}

bool isChosenBand(const AppModel& model, const std::string& trackerId) {
    const std::optional<std::string>& chosen = model.session().chosenTrackerId();
    // The pile's focus counts only while nothing is chosen; with neither, no band is chosen.
    const std::optional<std::string> focused = chosen ? chosen : model.pileFocusTrackerId();
    return focused && *focused == trackerId;
}

} // namespace norvalle
