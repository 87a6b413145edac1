/*
 * Adapts the application model to the interface that the shared thing views are written against.
 * Calls about things themselves, such as looking one up, acting on it or bookmarking it, go to the
 * model, while selection, the open question and the drag state go to the model's session. The
 * adapter keeps no state of its own, so several of them over one model see the same selection and
 * drag.
 */
#pragma once

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/views/ThingViewsModel.hpp"

namespace norvalle {

// The shared thing views' reach into the application model: each member forwards to
// the model's operation of the same name.
class AppModelThingViews : public ThingViewsModel {
public:
    // Keeps a reference only: the model must outlive this object.
    explicit AppModelThingViews(AppModel& model) : model_(model) {}

    std::optional<Entry> entry(const std::string& trackerId) const override {
        return model_.entry(trackerId);
    }
    bool applyAction(const Action& action, const std::string& trackerId) override {
        return model_.applyAction(action, trackerId);
    }
    void toggleBookmark(const std::string& trackerId) override { model_.toggleBookmark(trackerId); }
    void setSelectedTrackerId(std::optional<std::string> trackerId) override {
        model_.session().setSelectedTrackerId(std::move(trackerId));
    }
    // Hands out a reference, so a caller that needs the question after a later change must copy
    // it.
    const std::optional<ThingQuestion>& thingQuestion() const override {
        return model_.session().thingQuestion();
    }
    void setThingQuestion(std::optional<ThingQuestion> question) override {
        model_.session().setThingQuestion(question);
    }
    EngineInput engineInput(const Tracker& tracker) const override {
        return model_.engineInput(tracker);
    }
    std::optional<std::string> forWhomName(const Tracker& tracker) const override {
        return model_.forWhomName(tracker);
    }
    const std::optional<std::string>& draggingTrackerId() const override {
        return model_.session().draggingTrackerId();
    }
    void setDraggingTrackerId(std::optional<std::string> trackerId) override {
        model_.session().setDraggingTrackerId(std::move(trackerId));
    }
    bool dragsFromPanel() const override { return model_.session().dragsFromPanel(); }
    void setDragsFromPanel(bool fromPanel) override {
        model_.session().setDragsFromPanel(fromPanel);
    }
    const std::optional<std::string>& draggingDoneId() const override {
        return model_.session().draggingDoneId();
    }
    // Takes an occurrence id, unlike setDraggingTrackerId; both are plain strings, so the compiler
    // will not notice a mix-up.
    void setDraggingDoneId(std::optional<std::string> occurrenceId) override {
        model_.session().setDraggingDoneId(std::move(occurrenceId));
    }

protected:
    // Lets a subclass reach the model beyond what the interface offers.
    AppModel& model() { return model_; }

private:
    AppModel& model_;
};

} // namespace norvalle
