#pragma once

#include <optional>
#include <string>

namespace norvalle {

// The short message the window shows after an operation, with the button it offers.
struct Toast {
    enum class Button { undo, redo, none };

    // Fresh for every toast shown: two toasts with the same words are still two.
    std::string id;
    std::string message;
    // The message naming no title or calendar, shown while agenda titles are masked;
    // none when the operation gave none.
    std::optional<std::string> masked;
    Button button = Button::none;
    // Whether the toast tells of a change made: only such a toast carries the success
    // mark. A refusal, a hint or a change not written yet carries none.
    bool tellsDone = true;

    bool operator==(const Toast&) const = default;
};

// The words of a toast: the message, and for a booking named after its calendar the
// variant that names the hidden calendar instead, for masked agendas.
struct ToastTexts {
    std::string message;
    std::optional<std::string> masked;

    bool operator==(const ToastTexts&) const = default;
};

} // namespace norvalle
