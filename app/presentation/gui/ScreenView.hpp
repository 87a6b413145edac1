#pragma once

// What the main window asks of a screen's view. It is made once, on the screen's first
// showing, and kept between showings with all it holds (what the user typed, scroll
// positions, drags): each time the screen is shown again it resets only the state that
// must start fresh.
namespace norvalle {

class ScreenView {
public:
    virtual ~ScreenView() = default;

    // The screen is shown again after another one.
    virtual void shownAgain() = 0;
};

} // namespace norvalle
