#pragma once

// The choices the thing form offers and preselects, and the offsets of its preset
// days, from the built-in resource "form".

#include "core/calendar/DateDuration.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace norvalle {

struct FormRules {
    // The offered values in the order shown, and the preselected one, always among them.
    template <class T> struct Choices {
        std::vector<T> choices;
        T preset{};

        bool operator==(const Choices&) const = default;
    };

    // Offsets from today of the preset days.
    struct Dates {
        DateDuration before;
        // A past day: never positive.
        DateDuration lastOn;
        DateDuration validUntil;

        bool operator==(const Dates&) const = default;
    };

    Choices<DateDuration> rhythm;
    Choices<std::int64_t> waitDays;
    Choices<DateDuration> within;
    Choices<DateDuration> lastAgo;
    Dates dates;

    // Reads `form.json` of the resource folder. Throws std::runtime_error naming the
    // file and the key at fault when it is missing or malformed, or when its values
    // cannot serve (see fromJSON).
    static FormRules load(const std::filesystem::path& resourceFolder);
    // Throws std::runtime_error naming the key at fault: a missing key, a value of the
    // wrong type, a duration that does not read, a default that is not among its
    // choices, a waiting time below 0 or a rhythm that does not move a day forward, a
    // lastOn offset after today, or a before or validUntil offset before today.
    static FormRules fromJSON(const JSONValue& json);

    bool operator==(const FormRules&) const = default;
};

} // namespace norvalle
