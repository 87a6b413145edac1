#pragma once

// A period part with a vertical scroll area of its own that can give it up: where the
// agenda leaves the part less than its least height, the agenda's period scrolls it
// whole, at the height it asks for then, so that the window shows one scroll bar there.
namespace norvalle {

class ScrolledWholePeriod {
public:
    // Shown whole: its own scroll area scrolls nothing vertically and its parts stand in
    // reading order, the first lines of the period first.
    virtual void setShownWhole(bool whole) = 0;
    // The height it takes shown whole at its present width.
    virtual int wholeHeight() const = 0;

protected:
    ~ScrolledWholePeriod() = default;
};

} // namespace norvalle
