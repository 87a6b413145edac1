#pragma once

#include "app/presentation/gui/EntryTitle.hpp"
#include "app/views/ThingViewsModel.hpp"

// A thing's entry title with the model's name of whom the thing is for.
namespace norvalle {

// The title and, when there is one, the pill: the model's name of whom the thing is
// for, else "add.forMe" where `namesUser` is set.
EntryTitle* makeEntryTitle(const ThingViewsModel& model, const ViewEnvironment& environment,
                           const Tracker& tracker, bool namesUser, QWidget* parent = nullptr);

} // namespace norvalle
