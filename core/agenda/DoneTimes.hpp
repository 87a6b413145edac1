#pragma once

// The completions of the lists, packed: a listing holds tens of thousands of them,
// and as DoneTime values each costs two texts and 80 bytes written per listing.

#include "core/agenda/DoneTime.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/json/JSONValue.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace norvalle {

// A list of DoneTime kept as one text of the ids, each tracker id once per run of
// its completions, and a small entry per completion that points into it. Reads like
// a vector of DoneTime whose elements are made when read: size, [], iteration (each
// element by value) and equality element by element.
class DoneTimes {
public:
    DoneTimes() = default;
    DoneTimes(std::initializer_list<DoneTime> times);

    // Room for count completions.
    void reserve(std::size_t count);
    void push_back(const DoneTime& time);
    // A piece of the kept texts, which stay below 4 GiB (std::length_error).
    // Trivial, so that room for many completions is made without a loop; Text{}
    // is the empty text at the start.
    struct Text {
        std::uint32_t start;
        std::uint32_t length;
    };
    // Keeps a text for the completions appended with it.
    Text keep(std::string_view text);
    // Keeps all of other's kept texts after this one's; returns where they begin,
    // to be added to the start of each of other's pieces.
    std::uint32_t keepTextsOf(const DoneTimes& other);
    // A kept text, valid until the next keep.
    std::string_view text(Text text) const { return textOf(text); }
    // Appends a completion whose texts were kept: a recorded one under its
    // occurrence's id, or the presumed one when the id is absent.
    void append(std::optional<Text> id, Text trackerId, CalendarDate day);
    // No completions, with the texts kept in other, so that completions may be
    // appended with them.
    static DoneTimes withTextsOf(DoneTimes other);
    // Makes room for count completions to be set in any order, replacing the
    // present ones; each must be set before it is read.
    void resizeForSetting(std::size_t count);
    // Sets the completion at index (below size()) as append would make it.
    void set(std::size_t index, std::optional<Text> id, Text trackerId, CalendarDate day) {
        entries_[index] = entryOf(id, trackerId, day);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    DoneTime operator[](std::size_t index) const;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = DoneTime;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DoneTime;

        const_iterator(const DoneTimes* times, std::size_t index) : times_(times), index_(index) {}
        DoneTime operator*() const { return (*times_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const DoneTimes* times_;
        std::size_t index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries_.size()}; }

    std::vector<DoneTime> values() const;

    friend bool operator==(const DoneTimes& a, const DoneTimes& b);

private:
    struct Entry {
        std::int64_t day;
        // Unused when the id is made from the tracker id, as a presumed one's is.
        Text id;
        Text trackerId;
        bool isPresumed;
        bool idIsMade;
    };

    static Entry entryOf(std::optional<Text> id, Text trackerId, CalendarDate day) {
        return {day.dayNumber, id.value_or(Text{}), trackerId, !id, !id};
    }
    std::string_view textOf(Text text) const { return {texts_.data() + text.start, text.length}; }

    std::string texts_;
    std::vector<Entry> entries_;
};

JSONValue toJSON(const DoneTimes& times);
DoneTimes fromJSON(const JSONValue& json, std::type_identity<DoneTimes>);

} // namespace norvalle
