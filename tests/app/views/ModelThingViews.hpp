#pragma once

// The thing views over a real model through the application's adapter, noting the
// actions applied and the writes of the dragged-thing marker; names of whom things
// are for may be given here in place of contacts in the state.

#include "app/views/AppModelThingViews.hpp"

#include <map>

namespace norvalle {

class ModelThingViews : public AppModelThingViews {
public:
    explicit ModelThingViews(AppModel& model) : AppModelThingViews(model) {}

    bool applyAction(const Action& action, const std::string& trackerId) override {
        actions.push_back(action);
        return AppModelThingViews::applyAction(action, trackerId);
    }
    std::optional<std::string> forWhomName(const Tracker& tracker) const override {
        const auto found = tracker.contactId ? names.find(*tracker.contactId) : names.end();
        return found == names.end() ? AppModelThingViews::forWhomName(tracker)
                                    : std::optional(found->second);
    }
    void setDraggingTrackerId(std::optional<std::string> trackerId) override {
        ++draggingWrites;
        AppModelThingViews::setDraggingTrackerId(std::move(trackerId));
    }

    std::vector<Action> actions;
    int draggingWrites = 0;
    // Contact id -> the name the model gives.
    std::map<std::string, std::string> names;
};

} // namespace norvalle
