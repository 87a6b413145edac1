#pragma once

// The thing views over a real model: its listing, actions, engine inputs and question;
// the bookmark toggled through the model's engine step; the selection, the
// dragged-thing marker and the names, which the model does not hold yet, kept here.

#include "app/model/AppModel.hpp"
#include "app/views/ThingViewsModel.hpp"

#include <map>

namespace norvalle {

class ModelThingViews : public ThingViewsModel {
public:
    explicit ModelThingViews(AppModel& model) : model_(model) {}

    std::optional<Entry> entry(const std::string& trackerId) const override {
        const Entry* found = model_.listing()->entry(trackerId);
        return found ? std::optional(*found) : std::nullopt;
    }
    bool applyAction(const Action& action, const std::string& trackerId) override {
        actions.push_back(action);
        return model_.applyAction(action, trackerId);
    }
    void toggleBookmark(const std::string& trackerId) override {
        if (const auto now = entry(trackerId)) {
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
