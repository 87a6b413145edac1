#include "core/json/JSONNumberText.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/Utf8Sequence.hpp"

#include <array>

namespace norvalle {

namespace {

// What each byte needs inside a JSON string: 0 = itself, 1 = an escape, 2 = a
// check of the UTF-8 sequence it starts or continues.
constexpr std::array<unsigned char, 256> byteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 0x20; ++c) {
        classes[c] = 1;
    }
    classes['"'] = 1;
    classes['\\'] = 1;
    for (int c = 0x80; c < 0x100; ++c) {
        classes[c] = 2;
    }
    return classes;
}();

void appendEscape(unsigned char c, std::string& out) {
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '\b':
        out += "\\b";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\r':
        out += "\\r";
        return;
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    default:
        out += "\\u00";
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 0xF]);
    }
}

// Texts read from JSON are well-formed UTF-8; a text built in memory might not be,
// and each of its ill-formed bytes is written as U+FFFD so that the output stays
// valid JSON.
void appendEscapedString(std::string_view text, std::string& out) {
    out.push_back('"');
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* run = p;
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        const unsigned char byteClass = byteClasses[c];
        if (byteClass == 0) {
            ++p;
            continue;
        }
        if (byteClass == 2) {
            const std::size_t length = utf8SequenceLength(p, end);
            if (length > 0) {
                p += length;
                continue;
            }
            out.append(run, p);
            out += "\xEF\xBF\xBD";
        } else {
            out.append(run, p);
            appendEscape(c, out);
        }
        ++p;
        run = p;
    }
    out.append(run, end);
    out.push_back('"');
}

} // namespace

// One recursive pass; object members are already held in canonical key order.
void JSONValue::appendCanonicalText(std::string& out) const {
    switch (kind()) {
    case Kind::string:
        appendEscapedString(*std::get_if<std::string>(&storage_), out);
        return;
    case Kind::number:
        appendJSONNumber(*std::get_if<double>(&storage_), out);
        return;
    case Kind::boolean:
        out += *std::get_if<bool>(&storage_) ? "true" : "false";
        return;
    case Kind::null:
        out += "null";
        return;
    case Kind::array: {
        out.push_back('[');
        bool first = true;
        for (const JSONValue& element : *std::get_if<Array>(&storage_)) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            element.appendCanonicalText(out);
        }
        out.push_back(']');
        return;
    }
    case Kind::object: {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, value] : *std::get_if<Object>(&storage_)) {
            if (!first) {
                out.push_back(',');
            }
            first = false;
            appendEscapedString(key, out);
            out.push_back(':');
            value.appendCanonicalText(out);
        }
        out.push_back('}');
        return;
    }
    }
}

std::string JSONValue::canonicalText() const {
    std::string out;
    appendCanonicalText(out);
    return out;
}

} // namespace norvalle
