#pragma once

#include "core/merge/Copy.hpp"

#include <optional>
#include <string>
#include <utility>

namespace norvalle::Merge {

// The copy a merge keeps for one id while more copies are offered. A tied copy
// identical to the held one is turned away without writing either; otherwise the
// held copy's canonical bytes are made at most once, on the first such tie, instead
// of on every tie.
template <class T> struct HeldCopy {
    Copy<T> copy;
    std::optional<std::string> bytes;

    explicit HeldCopy(Copy<T> first) : copy(first) {}

    // Keeps the greatest copy in the order of copies; among equal copies the one
    // held first stays.
    void offer(Copy<T> offered) {
        const auto order = copy.stamp() <=> offered.stamp();
        if (order > 0) {
            return;
        }
        if (order < 0) {
            copy = offered;
            bytes.reset();
            return;
        }
        if (copy.hasIdenticalContent(offered)) {
            return;
        }
        if (!bytes) {
            bytes = copy.canonicalBytes();
        }
        std::string offeredBytes = offered.canonicalBytes();
        if (*bytes < offeredBytes) {
            copy = offered;
            bytes = std::move(offeredBytes);
        }
    }
};

} // namespace norvalle::Merge
