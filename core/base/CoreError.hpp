#pragma once

#include <exception>
#include <string>

namespace norvalle {

// The error of the calendar value types' readers and builders, and of the
// settings checks. It carries the rejected text, never user-facing wording.
struct CoreError : std::exception {
    enum class Case { invalidDate, invalidDuration, invalidSetting };

    Case kind;
    std::string text;

    CoreError(Case kind, std::string text);

    static CoreError invalidDate(std::string text);
    static CoreError invalidDuration(std::string text);
    static CoreError invalidSetting(std::string text);

    // "invalid date: 2023-02-29" and the like, for logs and test output.
    const char* what() const noexcept override;

    friend bool operator==(const CoreError& a, const CoreError& b) {
        return a.kind == b.kind && a.text == b.text;
    }

private:
    std::string message;
};

} // namespace norvalle
