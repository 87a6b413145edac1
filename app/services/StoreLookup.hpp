#pragma once

// The answer of the calendar service to a question about the store.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace norvalle {

// Found (with the value), absent, or could not look (with what went wrong): a store
// that could not be read never passes for one that holds nothing.
template <class T> class StoreLookup {
public:
    static StoreLookup found(T value) { return StoreLookup(std::move(value)); }
    static StoreLookup absent() { return StoreLookup(Absent{}); }
    static StoreLookup failure(std::string reason) {
        return StoreLookup(Failure{std::move(reason)});
    }

    bool isFound() const { return std::holds_alternative<T>(state_); }
    bool isAbsent() const { return std::holds_alternative<Absent>(state_); }
    bool couldNotLook() const { return std::holds_alternative<Failure>(state_); }

    // The value; only when found.
    const T& value() const { return std::get<T>(state_); }
    // What went wrong; empty unless the store could not be read.
    std::string reason() const {
        auto* failure = std::get_if<Failure>(&state_);
        return failure ? failure->reason : std::string();
    }
    // The value when found; none when absent or not looked at.
    std::optional<T> valueIfFound() const {
        return isFound() ? std::optional<T>(value()) : std::nullopt;
    }

private:
    struct Absent {};
    struct Failure {
        std::string reason;
    };
    template <class State> explicit StoreLookup(State state) : state_(std::move(state)) {}

    std::variant<T, Absent, Failure> state_;
};

} // namespace norvalle
