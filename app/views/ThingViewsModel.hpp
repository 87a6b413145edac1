#pragma once

#include "app/model/listing/Listing.hpp"
#include "app/model/state/ModelEnums.hpp"
#include "core/calendar/Action.hpp"
#include "core/calendar/EngineInput.hpp"

#include <optional>
#include <string>

// What the shared thing views (menu, bookmark button, done confirmation, entry title,
// drops) read of the application model and call on it: nothing more, so that each view
// states its whole reach into the model.
namespace norvalle {

// Interface thread only. Every member is the model's operation of the same name.
class ThingViewsModel {
public:
    virtual ~ThingViewsModel() = default;

    // The thing as the cached listing has it today; none when it is not listed (gone,
    // or the engine refused it).
    virtual std::optional<Entry> entry(const std::string& trackerId) const = 0;
    // Runs the action on the thing as one undoable change with its toast; false when
    // the thing is unknown or the engine refused.
    virtual bool applyAction(const Action& action, const std::string& trackerId) = 0;
    // Bookmarks or unbookmarks the thing (one undoable change, no toast).
    virtual void toggleBookmark(const std::string& trackerId) = 0;
    // The thing whose detail sheet is open; selecting another thing closes an open
    // question.
    virtual void setSelectedTrackerId(std::optional<std::string> trackerId) = 0;
    virtual const std::optional<ThingQuestion>& thingQuestion() const = 0;
    virtual void setThingQuestion(std::optional<ThingQuestion> question) = 0;
    // The engine input of the thing as the model builds it now (today, its history).
    virtual EngineInput engineInput(const Tracker& tracker) const = 0;
    // The full name of whom the thing is for: its contact's, else its group's.
    virtual std::optional<std::string> forWhomName(const Tracker& tracker) const = 0;
    // The thing being dragged inside the window, set by the drag sources.
    virtual const std::optional<std::string>& draggingTrackerId() const = 0;
    virtual void setDraggingTrackerId(std::optional<std::string> trackerId) = 0;
    // Whether the drag under way started in the side panel.
    virtual bool dragsFromPanel() const = 0;
    virtual void setDragsFromPanel(bool fromPanel) = 0;
    // The completion being dragged (its occurrence id), beside its thing.
    virtual const std::optional<std::string>& draggingDoneId() const = 0;
    virtual void setDraggingDoneId(std::optional<std::string> occurrenceId) = 0;
};

} // namespace norvalle
