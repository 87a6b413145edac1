#pragma once

// The thing views over a real model: the model's own actions, engine inputs and
// question; the listing's reading of a thing (its cycle from the engine, today as the
// model reads it); the selection, the dragged-thing marker and the names kept here.

#include "app/model/AppModel.hpp"
#include "app/views/ThingViewsModel.hpp"
#include "core/calendar/EngineCycle.hpp"

#include <map>

namespace norvalle {

class ModelThingViews : public ThingViewsModel {
public:
    explicit ModelThingViews(AppModel& model) : model_(model) {}

    std::optional<ThingToday> thing(const std::string& trackerId) const override {
        const auto found = model_.state().trackers.find(trackerId);
        if (found == model_.state().trackers.end()) {
            return std::nullopt;
        }
        const Tracker& tracker = found->second.value;
        return ThingToday{tracker, Engine::cycle(model_.engineInput(tracker))};
    }
    bool applyAction(const Action& action, const std::string& trackerId) override {
        actions.push_back(action);
        return model_.applyAction(action, trackerId);
    }
    void toggleBookmark(const std::string& trackerId) override {
        if (const auto now = thing(trackerId)) {
            model_.performAction(Action::bookmark(!now->cycle.bookmarked), trackerId, false);
        }
    }
    void setSelectedTrackerId(std::optional<std::string> trackerId) override {
        selectedTrackerId = std::move(trackerId);
    }
    const std::optional<ThingQuestion>& thingQuestion() const override {
        return model_.thingQuestion();
    }
    void setThingQuestion(std::optional<ThingQuestion> question) override {
        model_.setThingQuestion(question);
    }
    EngineInput engineInput(const Tracker& tracker) const override {
        return model_.engineInput(tracker);
    }
    std::optional<std::string> forWhomName(const Tracker& tracker) const override {
        const auto found = tracker.contactId ? names.find(*tracker.contactId) : names.end();
        return found == names.end() ? std::nullopt : std::optional(found->second);
    }
    const std::optional<std::string>& draggingTrackerId() const override { return dragging; }
    void setDraggingTrackerId(std::optional<std::string> trackerId) override {
        dragging = std::move(trackerId);
        ++draggingWrites;
    }

    std::vector<Action> actions;
    std::optional<std::string> selectedTrackerId;
    std::optional<std::string> dragging;
    int draggingWrites = 0;
    // Contact id -> the name the model gives.
    std::map<std::string, std::string> names;

private:
    AppModel& model_;
};

} // namespace norvalle
