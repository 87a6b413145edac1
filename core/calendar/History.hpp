#pragma once

#include "core/calendar/Occurrence.hpp"

#include <cstddef>
#include <iterator>
#include <vector>

namespace norvalle::Engine {

// A thing's occurrences as a cycle is worked out from them: its own, or its own
// with one of them read as another (the open one as if kept), without copying
// the rest of a long history.
class History {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Occurrence;
        using difference_type = std::ptrdiff_t;
        using pointer = const Occurrence*;
        using reference = const Occurrence&;

        Iterator() = default;
        Iterator(const Occurrence* at, const Occurrence* replaced, const Occurrence* replacement)
            : at_(at), replaced_(replaced), replacement_(replacement) {}

        reference operator*() const { return at_ == replaced_ ? *replacement_ : *at_; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const Occurrence* at_ = nullptr;
        const Occurrence* replaced_ = nullptr;
        const Occurrence* replacement_ = nullptr;
    };

    // The occurrences as they are; they must outlive the history.
    History(const std::vector<Occurrence>& occurrences)
        : begin_(occurrences.data()), end_(occurrences.data() + occurrences.size()) {}
    // These occurrences with `replacement` read in place of `replaced`, one of
    // them; both must outlive the history. Replacing is done once, on a history
    // that reads every occurrence as it is.
    History replacing(const Occurrence& replaced, const Occurrence& replacement) const {
        History history = *this;
        history.replaced_ = &replaced;
        history.replacement_ = &replacement;
        return history;
    }

    Iterator begin() const { return {begin_, replaced_, replacement_}; }
    Iterator end() const { return {end_, replaced_, replacement_}; }

private:
    const Occurrence* begin_;
    const Occurrence* end_;
    const Occurrence* replaced_ = nullptr;
    const Occurrence* replacement_ = nullptr;
};

} // namespace norvalle::Engine
