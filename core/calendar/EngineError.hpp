#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace norvalle {

// The error the engine reports when an input cannot be computed or an action
// cannot be applied. Only `unsupportedSchedule` carries a text: the schedule
// type that was read.
class EngineError : public std::exception {
public:
    enum class Case {
        unsupportedSchedule,
        completionInFuture,
        appointmentBeforeBooking,
        bookingInFuture,
        invalidState,
        invalidDate,
        openOccurrenceExists,
    };

    Case kind;
    std::string text;

    static EngineError unsupportedSchedule(std::string type) {
        return EngineError(Case::unsupportedSchedule, std::move(type));
    }
    static EngineError completionInFuture() { return EngineError(Case::completionInFuture); }
    static EngineError appointmentBeforeBooking() {
        return EngineError(Case::appointmentBeforeBooking);
    }
    static EngineError bookingInFuture() { return EngineError(Case::bookingInFuture); }
    static EngineError invalidState() { return EngineError(Case::invalidState); }
    static EngineError invalidDate() { return EngineError(Case::invalidDate); }
    static EngineError openOccurrenceExists() { return EngineError(Case::openOccurrenceExists); }

    // The stable snake-case code of the case, e.g. "unsupported_schedule".
    std::string_view code() const;
    const char* what() const noexcept override { return message.c_str(); }

    // Same case and, for `unsupportedSchedule`, the same text.
    bool operator==(const EngineError& other) const;

private:
    explicit EngineError(Case kind, std::string text = {});

    std::string message;
};

} // namespace norvalle
