#pragma once

// The lines a caller's state changed that no save has handed to the book since, so that
// the end of a run writes only those instead of comparing the whole state.

#include <optional>
#include <set>
#include <string>

namespace norvalle {

// Kept on the thread that changes the state and saves it. It starts knowing nothing, so
// that a caller that never tells its changes has its whole state compared.
class UnsavedLines {
public:
    using Keys = std::set<std::string>;

    // The state changed the lines under `keys` and no other.
    void noteChanged(const Keys& keys);
    // The state changed, which lines is not known.
    void noteChangedWhole();
    // The state is what the book holds (it was just read from it).
    void noteHeld();
    // A save handed the lines under `keys` to the book.
    void noteHanded(const Keys& keys);
    // A save handed the whole state to the book.
    void noteHandedWhole();

    // The lines changed and not handed since; none when which ones is not known.
    const std::optional<Keys>& keys() const { return keys_; }

private:
    std::optional<Keys> keys_;
};

} // namespace norvalle
