#pragma once

// Changes to the book's device entries made on the window's thread, waiting to be handed
// to the book with the next save.

#include "app/storage/DeviceEntries.hpp"

#include <functional>
#include <string>

namespace norvalle {

// What the calendar queue and the copy links change is staged here; the commit of a
// change hands what is staged with its own save, so that the change and what it asks of
// the calendars are written in one transaction. What no commit takes is handed on alone
// by the owner, told of each change staged.
class DeviceEntryStage {
public:
    void set(const std::string& key, std::string text);
    void remove(const std::string& key);
    bool isEmpty() const { return changes_.empty(); }
    // Hands over what is staged and empties the stage.
    DeviceEntryChanges take();
    // Runs after each change staged.
    void setOnStaged(std::function<void()> staged) { staged_ = std::move(staged); }

private:
    void staged();

    DeviceEntryChanges changes_;
    std::function<void()> staged_;
};

} // namespace norvalle
