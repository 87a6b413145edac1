/*
 * Packs completions into one growing text and small entries that refer to it by offset and length,
 * and rebuilds full DoneTime values on reading. keep stores a text and returns its piece, append
 * turns pieces into an entry, and push_back does both for a whole value. Offsets, unlike pointers,
 * stay right when the text is reallocated or moved to another list.
 */
#include "core/agenda/DoneTimes.hpp"

#include <limits>
#include <stdexcept>

namespace norvalle {

namespace {

const std::string presumedPrefix = "presumed-";

} // namespace

DoneTimes::DoneTimes(std::initializer_list<DoneTime> times) {
    reserve(times.size());
    for (const DoneTime& time : times) {
        push_back(time);
    }
}

void DoneTimes::reserve(std::size_t count) {
    entries_.reserve(count);
}

DoneTimes::Text DoneTimes::keep(std::string_view text) {
    constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    // Subtracting avoids a sum that could wrap; the kept size never exceeds the limit, as texts
    // grow only through here.
    if (text.size() > limit - texts_.size()) {
        throw std::length_error("DoneTimes: the ids exceed 4 GiB");
    }
    const Text piece{static_cast<std::uint32_t>(texts_.size()),
                     static_cast<std::uint32_t>(text.size())};
    texts_.append(text);
    return piece;
}

std::uint32_t DoneTimes::keepTextsOf(const DoneTimes& other) {
    return keep(other.texts_).start;
}

void DoneTimes::push_back(const DoneTime& time) {
    // A presumed completion keeps its id only when it is not the one made from its
    // tracker id.
    const bool madeId = time.isPresumed && time.id == presumedPrefix + time.trackerId;
    Text trackerId{};
    // Only the last entry is compared, so trackers A, A, B, A store three tracker ids.
    if (!entries_.empty() && textOf(entries_.back().trackerId) == time.trackerId) {
        trackerId = entries_.back().trackerId;
    } else {
        trackerId = keep(time.trackerId);
    }
    append(madeId ? std::nullopt : std::optional<Text>(keep(time.id)), trackerId, time.day);
    // append marks a completion as presumed only when its id is absent, so a presumed one with an
    // id of its own needs the flag set here.
    entries_.back().isPresumed = time.isPresumed;
}

void DoneTimes::append(std::optional<Text> id, Text trackerId, CalendarDate day) {
    entries_.push_back(entryOf(id, trackerId, day));
}

void DoneTimes::resizeForSetting(std::size_t count) {
    entries_.clear();
    entries_.resize(count);
}

DoneTimes DoneTimes::withTextsOf(DoneTimes other) {
    other.entries_.clear();
    return other;
}

DoneTime DoneTimes::operator[](std::size_t index) const {
    const Entry& entry = entries_[index];
    std::string trackerId(textOf(entry.trackerId));
    // Built before the return below moves trackerId away.
    std::string id = entry.idIsMade ? presumedPrefix + trackerId : std::string(textOf(entry.id));
    return {std::move(id), std::move(trackerId), CalendarDate{entry.day}, entry.isPresumed};
}

std::vector<DoneTime> DoneTimes::values() const {
    std::vector<DoneTime> times;
    times.reserve(size());
    for (DoneTime time : *this) {
        times.push_back(std::move(time));
    }
    return times;
}

bool operator==(const DoneTimes& a, const DoneTimes& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t index = 0; index < a.size(); ++index) {
        // Compares rebuilt values, since equal lists may hold their texts at different offsets.
        if (!(a[index] == b[index])) {
            return false;
        }
    }
    return true;
}

JSONValue toJSON(const DoneTimes& times) {
    return toJSON(times.values());
}

DoneTimes fromJSON(const JSONValue& json, std::type_identity<DoneTimes>) {
    DoneTimes times;
    for (const DoneTime& time : fromJSON(json, std::type_identity<std::vector<DoneTime>>{})) {
        times.push_back(time);
    }
    return times;
}

} // namespace norvalle
