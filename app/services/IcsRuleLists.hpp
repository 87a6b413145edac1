#pragma once

// The values of libical's BY lists of a repeating rule. Private to the event file's
// implementation (included by .cpp files only), so that libical stays out of every
// public header.

#include <cstddef>
#include <cstdint>
#include <libical/ical.h>
#include <vector>

namespace norvalle {

// How many values a BY list holds: it ends at ICAL_RECURRENCE_ARRAY_MAX or at its
// capacity.
template <std::size_t capacity> std::int64_t icsListLength(const short (&list)[capacity]) {
    std::size_t length = 0;
    while (length < capacity && list[length] != ICAL_RECURRENCE_ARRAY_MAX)
        ++length;
    return std::int64_t(length);
}

template <std::size_t capacity> std::vector<int> icsListValues(const short (&list)[capacity]) {
    std::vector<int> values;
    for (std::int64_t i = 0; i < icsListLength(list); ++i)
        values.push_back(list[i]);
    return values;
}

} // namespace norvalle
