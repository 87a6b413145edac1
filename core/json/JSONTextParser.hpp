#pragma once

// The strict JSON text reader behind JSONValue::parse and JSONReader: one value at a
// time from a position in the text, every value built or only checked. Internal to
// core/json.

#include "core/json/JSONValue.hpp"
#include "core/json/Utf8Sequence.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace norvalle::jsonText {

// Bytes that may stand for themselves inside a JSON string.
inline constexpr std::array<bool, 256> plainStringBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[c] = c != '"' && c != '\\';
    }
    return plain;
}();

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A strict RFC 8259 reader: no comments, trailing commas, leading zeros, lone
// surrogate escapes or ill-formed UTF-8. Containers nested deeper than
// JSONValue::maximumDepth are refused before the recursion can exhaust the stack.
//
// Of members with the same key, or keys that are canonically equivalent, the last
// one in the text wins (JSONObject keeps keys unique).
//
// A parser that only checks the text reads it just as strictly but keeps no
// values: every container and string it returns is empty.
class Parser {
public:
    enum class Mode { build, check };

    // Without reservedStacks the stacks grow only as containers are read.
    Parser(std::string_view text, Mode mode, bool reservedStacks = true)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()),
          builds_(mode == Mode::build) {
        // Room for a record's open containers at once: a book is read one short text at
        // a time, and growing the stacks a slot at a time would cost each text more
        // than its own values.
        if (builds_ && reservedStacks) {
            members_.reserve(initialMembers);
            elements_.reserve(initialElements);
        }
    }

    JSONValue document() {
        skipWhitespace();
        JSONValue value = parseValue(0);
        skipWhitespace();
        if (p_ != end_) {
            fail("unexpected text after the value");
        }
        return value;
    }

    // The pieces a pull reader walks a text with. Each starts where the last one
    // stopped; white space is skipped only where a piece says so.

    // The next byte after white space, or '\0' at the end of the text.
    char peekAfterWhitespace() {
        skipWhitespace();
        return p_ < end_ ? *p_ : '\0';
    }
    // Whether only white space is left.
    bool atEnd() {
        skipWhitespace();
        return p_ == end_;
    }
    // Skips white space and one c, if c comes next.
    bool skipped(char c) {
        skipWhitespace();
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }

    [[noreturn]] void fail(const std::string& what,
                           JSONDecodingError::Kind kind = JSONDecodingError::Kind::syntax) const {
        throw JSONDecodingError(kind,
                                "JSON text: " + what + " at byte " + std::to_string(p_ - begin_));
    }

    void skipWhitespace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
            ++p_;
        }
    }

    void expect(char c, const char* what) {
        if (p_ == end_ || *p_ != c) {
            fail(std::string("expected ") + what);
        }
        ++p_;
    }

    JSONValue parseValue(int depth) {
        if (p_ == end_) {
            fail("unexpected end of text");
        }
        switch (*p_) {
        case '{':
            return parseObject(depth + 1);
        case '[':
            return parseArray(depth + 1);
        case '"':
            return JSONValue(parseString());
        case 't':
            parseLiteral("true");
            return JSONValue(true);
        case 'f':
            parseLiteral("false");
            return JSONValue(false);
        case 'n':
            parseLiteral("null");
            return JSONValue();
        default:
            if (*p_ == '-' || isDigit(*p_)) {
                return JSONValue(parseNumber());
            }
            fail("unexpected character");
        }
    }

    void parseLiteral(std::string_view literal) {
        if (static_cast<std::size_t>(end_ - p_) < literal.size() ||
            std::string_view(p_, literal.size()) != literal) {
            fail("unexpected character");
        }
        p_ += literal.size();
    }

    void checkDepth(int depth) const {
        if (depth > JSONValue::maximumDepth) {
            fail("containers nested deeper than " + std::to_string(JSONValue::maximumDepth) +
                     " levels",
                 JSONDecodingError::Kind::tooDeep);
        }
    }

    JSONValue parseArray(int depth) {
        checkDepth(depth);
        ++p_;
        const std::size_t first = elements_.size();
        skipWhitespace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return JSONValue(JSONValue::Array());
        }
        while (true) {
            skipWhitespace();
            JSONValue element = parseValue(depth);
            if (builds_) {
                elements_.push_back(std::move(element));
            }
            skipWhitespace();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            expect(']', "',' or ']'");
            return JSONValue(takeFrom(elements_, first));
        }
    }

    JSONValue parseObject(int depth) {
        checkDepth(depth);
        ++p_;
        const std::size_t first = members_.size();
        skipWhitespace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return JSONValue::object();
        }
        while (true) {
            skipWhitespace();
            if (p_ == end_ || *p_ != '"') {
                fail("expected a member name");
            }
            std::string key = parseString();
            skipWhitespace();
            expect(':', "':'");
            skipWhitespace();
            JSONValue value = parseValue(depth);
            if (builds_) {
                members_.emplace_back(std::move(key), std::move(value));
            }
            skipWhitespace();
            if (p_ < end_ && *p_ == ',') {
                ++p_;
                continue;
            }
            expect('}', "',' or '}'");
            return JSONValue(JSONObject(takeFrom(members_, first)));
        }
    }

    // The items from first on, moved into a vector of their own size; the stack
    // shrinks back to first.
    template <class Item>
    static std::vector<Item> takeFrom(std::vector<Item>& stack, std::size_t first) {
        const auto begin = stack.begin() + static_cast<std::ptrdiff_t>(first);
        std::vector<Item> items(std::make_move_iterator(begin),
                                std::make_move_iterator(stack.end()));
        stack.erase(begin, stack.end());
        return items;
    }

    // The string's value, or an empty string when only checking.
    std::string parseString() {
        ++p_;
        const char* run = p_;
        skipPlainBytes();
        if (p_ < end_ && *p_ == '"') {
            // Most strings hold no escapes and no non-ASCII bytes: built at their size.
            ++p_;
            return builds_ ? std::string(run, p_ - 1) : std::string();
        }
        if (!builds_) {
            scratch_.assign(run, p_);
            readStringRest(scratch_);
            return {};
        }
        std::string out(run, p_);
        readStringRest(out);
        return out;
    }

    // The string's value as a view: into the text when it holds no escapes and no
    // non-ASCII bytes, else into scratch, which it replaces.
    std::string_view parseStringView(std::string& scratch) {
        ++p_;
        const char* run = p_;
        skipPlainBytes();
        if (p_ < end_ && *p_ == '"') {
            ++p_;
            return std::string_view(run, static_cast<std::size_t>(p_ - 1 - run));
        }
        scratch.assign(run, p_);
        readStringRest(scratch);
        return scratch;
    }

    void skipPlainBytes() {
        if constexpr (std::endian::native == std::endian::little) {
            while (end_ - p_ >= 8) {
                if (const std::uint64_t failing = nonPlainBytes(p_)) {
                    p_ += std::countr_zero(failing) / 8;
                    return;
                }
                p_ += 8;
            }
        }
        while (p_ < end_ && plainStringBytes[static_cast<unsigned char>(*p_)]) {
            ++p_;
        }
    }

    // Of the eight bytes at bytes (the first in the lowest bits), those that may not
    // stand for themselves in a string: a quote, a backslash, a byte below 0x20 or
    // above 0x7F. Each such byte has its high bit set in the result; a borrow may set
    // it for a later byte as well, never for an earlier one, so the lowest is exact.
    static std::uint64_t nonPlainBytes(const char* bytes) {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highBits = 0x8080808080808080ULL;
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, 8);
        const auto below = [&](std::uint64_t v, std::uint64_t n) {
            return (v - ones * n) & ~v & highBits;
        };
        return (word & highBits) | below(word, 0x20) | below(word ^ (ones * '"'), 1) |
               below(word ^ (ones * '\\'), 1);
    }

    // Appends to out the rest of the string that p_ is inside of, up to and past its
    // closing quote.
    void readStringRest(std::string& out) {
        while (true) {
            if (p_ == end_) {
                fail("unterminated string");
            }
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return;
            }
            if (c == '\\') {
                parseEscape(out);
            } else if (c < 0x20) {
                fail("control character in a string");
            } else if (c >= 0x80) {
                const std::size_t length = utf8SequenceLength(p_, end_);
                if (length == 0) {
                    fail("ill-formed UTF-8");
                }
                out.append(p_, length);
                p_ += length;
            } else {
                const char* run = p_;
                skipPlainBytes();
                out.append(run, p_);
            }
        }
    }

    void parseEscape(std::string& out) {
        ++p_;
        if (p_ == end_) {
            fail("unterminated string");
        }
        const char c = *p_++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out.push_back(c);
            return;
        case 'b':
            out.push_back('\b');
            return;
        case 'f':
            out.push_back('\f');
            return;
        case 'n':
            out.push_back('\n');
            return;
        case 'r':
            out.push_back('\r');
            return;
        case 't':
            out.push_back('\t');
            return;
        case 'u':
            appendUtf8(parseUnicodeEscape(), out);
            return;
        default:
            --p_;
            fail("invalid escape");
        }
    }

    // After "\u": four hex digits, and for a high surrogate the "\u" escape of the
    // low surrogate that must follow it.
    char32_t parseUnicodeEscape() {
        const char32_t unit = parseHexUnit();
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            fail("lone low surrogate escape");
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
            return unit;
        }
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
            fail("lone high surrogate escape");
        }
        p_ += 2;
        const char32_t low = parseHexUnit();
        if (low < 0xDC00 || low > 0xDFFF) {
            fail("lone high surrogate escape");
        }
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    char32_t parseHexUnit() {
        if (end_ - p_ < 4) {
            fail("incomplete \\u escape");
        }
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_;
            unit <<= 4;
            if (isDigit(c)) {
                unit |= static_cast<char32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                unit |= static_cast<char32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                unit |= static_cast<char32_t>(c - 'A' + 10);
            } else {
                fail("invalid \\u escape");
            }
            ++p_;
        }
        return unit;
    }

    const char* skipDigits() {
        while (p_ < end_ && isDigit(*p_)) {
            ++p_;
        }
        return p_;
    }

    double parseNumber() {
        const char* const start = p_;
        if (*p_ == '-') {
            ++p_;
        }
        const char* const integerStart = p_;
        if (p_ < end_ && *p_ == '0') {
            ++p_;
            if (p_ < end_ && isDigit(*p_)) {
                fail("leading zero in a number");
            }
        } else if (p_ < end_ && isDigit(*p_)) {
            skipDigits();
        } else {
            fail("invalid number");
        }
        const char* const integerEnd = p_;
        const char* fractionStart = p_;
        const char* fractionEnd = p_;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            fractionStart = p_;
            fractionEnd = skipDigits();
            if (fractionStart == fractionEnd) {
                fail("invalid number");
            }
        }
        const char* exponentStart = p_;
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) {
                ++p_;
            }
            exponentStart = p_;
            if (skipDigits() == exponentStart) {
                fail("invalid number");
            }
        }
        double value = 0;
        const auto result = std::from_chars(start, p_, value);
        if (result.ec == std::errc::result_out_of_range) {
            if (!underflows(integerStart, integerEnd, fractionStart, fractionEnd, exponentStart)) {
                p_ = start;
                fail("number outside the double range");
            }
            // Too small for a double: the nearest one is zero.
            value = *start == '-' ? -0.0 : 0.0;
        } else if (result.ec != std::errc() || result.ptr != p_) {
            p_ = start;
            fail("invalid number");
        }
        return value;
    }

    // Whether a number that does not fit a double is too small rather than too
    // large: the power of ten of its first significant digit is negative.
    bool underflows(const char* integerStart, const char* integerEnd, const char* fractionStart,
                    const char* fractionEnd, const char* exponentStart) const {
        long long leading = 0;
        if (!(integerEnd - integerStart == 1 && *integerStart == '0')) {
            leading = integerEnd - integerStart - 1;
        } else {
            const char* digit = fractionStart;
            while (digit < fractionEnd && *digit == '0') {
                ++digit;
            }
            leading = -(digit - fractionStart + 1);
        }
        long long exponent = 0;
        if (exponentStart < p_) {
            for (const char* digit = exponentStart; digit < p_; ++digit) {
                // Saturates far beyond any double's exponent.
                exponent = std::min(exponent * 10 + (*digit - '0'), 1'000'000'000'000LL);
            }
            if (exponentStart[-1] == '-') {
                exponent = -exponent;
            }
        }
        return leading + exponent < 0;
    }

private:
    static constexpr std::size_t initialMembers = 32;
    static constexpr std::size_t initialElements = 16;

    const char* const begin_;
    const char* p_;
    const char* const end_;
    // The elements and members of the containers being read, innermost last: each
    // container's vector is then allocated once, at its final size.
    std::vector<JSONValue> elements_;
    std::vector<JSONObject::Member> members_;
    const bool builds_;
    // Where a checking parser reads strings, reused to spare allocations.
    std::string scratch_;
};

} // namespace norvalle::jsonText
