#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle {

class JSONValue;

// The members of a JSON object. Keys are unique under canonical Unicode
// equivalence: a key in composed and in decomposed form is one key, and setting
// either replaces the member (key text included). The members are kept sorted by
// the UTF-16 code units of their keys, the order of the canonical text, so that
// writing needs no sorting. Lookups by the exact key text are binary searches.
class JSONObject {
public:
    using Member = std::pair<std::string, JSONValue>;
    using const_iterator = std::vector<Member>::const_iterator;

    JSONObject() = default;
    // Members in any order; of keys that are canonically equivalent the last wins.
    explicit JSONObject(std::vector<Member> members);
    JSONObject(std::initializer_list<Member> members);

    const_iterator begin() const;
    const_iterator end() const;
    std::size_t size() const;
    bool empty() const;

    const JSONValue* find(std::string_view key) const;
    JSONValue* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Adds the member, replacing one whose key is canonically equivalent; returns the
    // stored value.
    JSONValue& set(std::string key, JSONValue value);
    bool erase(std::string_view key);
    // Room for `count` members in all, so that setting that many allocates once.
    void reserve(std::size_t count);
    // Moves the members out in key order, leaving the object empty.
    std::vector<Member> releaseMembers();

    // Same key set under canonical equivalence and equal values.
    friend bool operator==(const JSONObject& a, const JSONObject& b);

private:
    // The index of the member under exactly this key text, or size().
    std::size_t exactIndexOf(std::string_view key) const;
    // The index of the member under key, or size() when there is none.
    std::size_t indexOf(std::string_view key) const;
    // The index where a new member under key belongs in the order.
    std::size_t insertionPoint(std::string_view key) const;
    void eraseAt(std::size_t index);
    void removeEquivalentDuplicates();
    void sortKeepingLastOfEqualKeys();

    std::vector<Member> members_;
    // How many keys hold non-ASCII bytes; while there are none, an ASCII key that the
    // binary search misses is certainly absent.
    std::size_t nonAsciiKeys_ = 0;
};

} // namespace norvalle
