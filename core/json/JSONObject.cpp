#include "core/json/JSONObject.hpp"

#include "core/json/JSONValue.hpp"
#include "core/text/UnicodeText.hpp"
#include "core/text/Utf16Order.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace norvalle {

namespace {

bool precedesByKey(const JSONObject::Member& a, const JSONObject::Member& b) {
    return utf16Precedes(a.first, b.first);
}

// Records have a handful of members; growing one slot at a time costs more than it saves.
constexpr std::size_t initialCapacity = 8;

std::string composedKey(const std::string& key) {
    return text::isAscii(key) ? key : text::composed(key);
}

} // namespace

JSONObject::JSONObject(std::vector<Member> members) : members_(std::move(members)) {
    nonAsciiKeys_ = static_cast<std::size_t>(std::count_if(
        members_.begin(), members_.end(), [](const Member& m) { return !text::isAscii(m.first); }));
    if (nonAsciiKeys_ > 0) {
        removeEquivalentDuplicates();
    }
    // Among ASCII keys byte order is UTF-16 order, and a plain comparison is cheaper.
    const bool asciiKeys = nonAsciiKeys_ == 0;
    const bool strictlySorted =
        std::adjacent_find(members_.begin(), members_.end(),
                           [asciiKeys](const Member& a, const Member& b) {
                               return asciiKeys ? !(a.first < b.first) : !precedesByKey(a, b);
                           }) == members_.end();
    if (!strictlySorted) {
        sortKeepingLastOfEqualKeys();
    }
}

JSONObject::JSONObject(std::initializer_list<Member> members)
    : JSONObject(std::vector<Member>(members)) {}

JSONObject::const_iterator JSONObject::begin() const {
    return members_.begin();
}

JSONObject::const_iterator JSONObject::end() const {
    return members_.end();
}

std::size_t JSONObject::size() const {
    return members_.size();
}

bool JSONObject::empty() const {
    return members_.empty();
}

// Keeps, of keys with the same composed form, the one that comes last; runs only
// when some key is non-ASCII (an ASCII key is its own composed form).
void JSONObject::removeEquivalentDuplicates() {
    std::unordered_map<std::string, std::size_t> lastIndex;
    std::vector<std::string> composedKeys;
    composedKeys.reserve(members_.size());
    for (std::size_t i = 0; i < members_.size(); ++i) {
        composedKeys.push_back(composedKey(members_[i].first));
        lastIndex[composedKeys.back()] = i;
    }
    if (lastIndex.size() == members_.size()) {
        return;
    }
    std::vector<Member> kept;
    kept.reserve(lastIndex.size());
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (lastIndex[composedKeys[i]] == i) {
            kept.push_back(std::move(members_[i]));
        }
    }
    members_ = std::move(kept);
    nonAsciiKeys_ = static_cast<std::size_t>(std::count_if(
        members_.begin(), members_.end(), [](const Member& m) { return !text::isAscii(m.first); }));
}

// A stable sort keeps equal keys in their given order, so the last of each run wins.
void JSONObject::sortKeepingLastOfEqualKeys() {
    std::stable_sort(members_.begin(), members_.end(), precedesByKey);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i + 1 < members_.size() && members_[i + 1].first == members_[i].first) {
            continue;
        }
        if (kept != i) {
            members_[kept] = std::move(members_[i]);
        }
        ++kept;
    }
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(kept), members_.end());
}

std::size_t JSONObject::insertionPoint(std::string_view key) const {
    const auto at = std::lower_bound(
        members_.begin(), members_.end(), key,
        [](const Member& member, std::string_view k) { return utf16Precedes(member.first, k); });
    return static_cast<std::size_t>(at - members_.begin());
}

std::size_t JSONObject::exactIndexOf(std::string_view key) const {
    // A record's few members are found faster by a scan than by a binary search.
    constexpr std::size_t scanLimit = 16;
    if (members_.size() <= scanLimit) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (members_[i].first == key) {
                return i;
            }
        }
        return members_.size();
    }
    const std::size_t at = insertionPoint(key);
    return at < members_.size() && members_[at].first == key ? at : members_.size();
}

std::size_t JSONObject::indexOf(std::string_view key) const {
    const std::size_t at = exactIndexOf(key);
    if (at < members_.size()) {
        return at;
    }
    const bool asciiKey = text::isAscii(key);
    if (asciiKey && nonAsciiKeys_ == 0) {
        return members_.size();
    }
    const std::string wanted = asciiKey ? std::string(key) : text::composed(key);
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (composedKey(members_[i].first) == wanted) {
            return i;
        }
    }
    return members_.size();
}

const JSONValue* JSONObject::find(std::string_view key) const {
    const std::size_t at = indexOf(key);
    return at < members_.size() ? &members_[at].second : nullptr;
}

JSONValue* JSONObject::find(std::string_view key) {
    const std::size_t at = indexOf(key);
    return at < members_.size() ? &members_[at].second : nullptr;
}

JSONValue& JSONObject::set(std::string key, JSONValue value) {
    if (members_.capacity() == 0) {
        members_.reserve(initialCapacity);
    }
    const bool ascii = text::isAscii(key);
    if (ascii && nonAsciiKeys_ == 0) {
        // Members usually arrive in key order: then a key past the last one is new
        // and belongs at the end.
        if (members_.empty() || utf16Precedes(members_.back().first, key)) {
            return members_.emplace_back(std::move(key), std::move(value)).second;
        }
        // Among ASCII keys only the same text is equivalent, so one search finds
        // the member or its place.
        const std::size_t at = insertionPoint(key);
        if (at < members_.size() && members_[at].first == key) {
            members_[at].second = std::move(value);
            return members_[at].second;
        }
        return members_
            .emplace(members_.begin() + static_cast<std::ptrdiff_t>(at), std::move(key),
                     std::move(value))
            ->second;
    }
    const std::size_t existing = indexOf(key);
    if (existing < members_.size()) {
        if (members_[existing].first == key) {
            members_[existing].second = std::move(value);
            return members_[existing].second;
        }
        eraseAt(existing);
    }
    const std::size_t at = insertionPoint(key);
    auto inserted = members_.emplace(members_.begin() + static_cast<std::ptrdiff_t>(at),
                                     std::move(key), std::move(value));
    if (!ascii) {
        ++nonAsciiKeys_;
    }
    return inserted->second;
}

bool JSONObject::erase(std::string_view key) {
    const std::size_t at = indexOf(key);
    if (at == members_.size()) {
        return false;
    }
    eraseAt(at);
    return true;
}

void JSONObject::reserve(std::size_t count) {
    members_.reserve(count);
}

std::vector<JSONObject::Member> JSONObject::releaseMembers() {
    nonAsciiKeys_ = 0;
    return std::exchange(members_, {});
}

void JSONObject::eraseAt(std::size_t index) {
    if (!text::isAscii(members_[index].first)) {
        --nonAsciiKeys_;
    }
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool operator==(const JSONObject& a, const JSONObject& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Both sides are sorted: equal key texts meet at the same index. Keys that differ
    // only in composition may sit elsewhere, so those are looked up.
    for (std::size_t i = 0; i < a.members_.size(); ++i) {
        const auto& [key, value] = a.members_[i];
        if (b.members_[i].first == key) {
            if (!(b.members_[i].second == value)) {
                return false;
            }
            continue;
        }
        const JSONValue* other = b.find(key);
        if (other == nullptr || !(*other == value)) {
            return false;
        }
    }
    return true;
}

} // namespace norvalle
