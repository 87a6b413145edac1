#pragma once

// The one write of an observed value: an object's field that tells its change signal.
// The field takes the written value; the signal is told on a change only, or on every
// write for the values whose observers must hear each one (a toast, a sheet, a
// pending answer), whether it changed or not.

#include <utility>

namespace norvalle {

enum class Tell {
    // Only when the written value differs from the stored one.
    onChange,
    // On every write, an equal value too; the value needs no equality.
    everyWrite,
};

// Stores `value` in `field` of `owner` and calls the signal `changed` on `owner` as
// `tell` asks. Returns whether the signal was told; it has been told when this
// returns, so its observers see the new value.
template <Tell tell = Tell::onChange, class Owner, class Signals, class Field, class Value>
bool storeObserved(Owner& owner, Field& field, Value&& value, void (Signals::*changed)()) {
    bool differs = true;
    if constexpr (tell == Tell::onChange)
        differs = !(field == value);
    field = std::forward<Value>(value);
    if (differs)
        (owner.*changed)();
    return differs;
}

} // namespace norvalle
