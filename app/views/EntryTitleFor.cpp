/*
 * Makes a thing's entry title, asking the model for the pill's name once, at the time the title is
 * made.
 */
#include "app/views/EntryTitleFor.hpp"

namespace norvalle {

EntryTitle* makeEntryTitle(const ThingViewsModel& model, const ViewEnvironment& environment,
                           const Tracker& tracker, bool namesUser, QWidget* parent) {
    return new EntryTitle(
        environment, tracker,
        entryPillName(model.forWhomName(tracker), namesUser, environment.phrases()), parent);
}

} // namespace norvalle
