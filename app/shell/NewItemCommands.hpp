#pragma once

// Which new-item commands the window offers. Each opens a sheet, so a command is
// offered only once its sheet has contents: offered without them, it would set a state
// that shows nothing and that nothing closes.
namespace norvalle {

struct NewItemCommands {
    // "menu.newTracker": the add-a-thing sheet.
    bool newThing = false;
    // "menu.newEvent": the event editor.
    bool newEvent = false;
};

} // namespace norvalle
