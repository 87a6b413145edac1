#include "app/services/IcsInlineAttachments.hpp"

#include "app/services/IcsContentLines.hpp"

#include <cctype>
#include <tuple>
#include <utility>

namespace norvalle {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Whether the parameters of an unfolded head (name and parameters, up to the value's
// colon) say that its value is the bytes themselves, in base64 or binary.
bool namesBytes(std::string_view head) {
    auto nameEnd = head.find(';');
    // The parameters, split at semicolons outside quoted values.
    while (nameEnd != std::string_view::npos) {
        auto from = nameEnd + 1;
        bool quoted = false;
        auto end = from;
        while (end < head.size() && (quoted || head[end] != ';')) {
            quoted = head[end] == '"' ? !quoted : quoted;
            ++end;
        }
        auto parameter = head.substr(from, end - from);
        auto equals = parameter.find('=');
        if (equals != std::string_view::npos) {
            auto name = parameter.substr(0, equals), value = parameter.substr(equals + 1);
            if ((sameLetters(name, "ENCODING") && sameLetters(value, "BASE64")) ||
                (sameLetters(name, "VALUE") && sameLetters(value, "BINARY")))
                return true;
        }
        nameEnd = end < head.size() ? end : std::string_view::npos;
    }
    return false;
}

// The scheme of a URI that holds its resource itself (RFC 2397), as mail programs write
// an attachment that is a URI.
constexpr std::string_view dataScheme = "data:";

// Whether a line with this unfolded head, and a value that starts with `valueStart` (its
// first characters, unfolded), is an inline attachment: an ATTACH that holds its bytes
// in base64 or binary, or as a data: URI.
bool inlineAttachment(std::string_view head, std::string_view valueStart) {
    auto nameEnd = head.find(';');
    if (!sameLetters(head.substr(0, nameEnd), "ATTACH"))
        return false;
    return namesBytes(head) || (valueStart.size() >= dataScheme.size() &&
                                sameLetters(valueStart.substr(0, dataScheme.size()), dataScheme));
}

// Whether a physical line starts at `at` that continues the content line before it.
bool continuesAt(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == ' ' || text[at] == '\t');
}

// The end of the content line that starts at `at`: past the line break of its last
// physical line, or the end of the text.
std::size_t contentLineEnd(std::string_view text, std::size_t at) {
    for (;;) {
        auto lineFeed = text.find('\n', at);
        if (lineFeed == std::string_view::npos)
            return text.size();
        at = lineFeed + 1;
        if (!continuesAt(text, at))
            return at;
    }
}

// The start of the content line [at, end) unfolded: its head (its characters up to the
// first colon outside quotes) and at most `valueCharacters` of its value, with the folds
// taken out.
struct UnfoldedStart {
    std::string head;
    std::string value;
};

UnfoldedStart unfoldedStart(std::string_view text, std::size_t at, std::size_t end,
                            std::size_t valueCharacters) {
    UnfoldedStart start;
    bool quoted = false, inValue = false;
    for (auto i = at; i < end && start.value.size() < valueCharacters; ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // A fold: the line break and the one space or tab that follows it.
            if (c == '\n' && continuesAt(text, i + 1))
                ++i;
            continue;
        }
        if (inValue) {
            start.value += c;
            continue;
        }
        if (c == ':' && !quoted) {
            inValue = true;
            continue;
        }
        quoted = c == '"' ? !quoted : quoted;
        start.head += c;
    }
    return start;
}

// The first inline attachment's content line from the content line that starts at
// `at`: where it begins and ends; both the text's end when there is none. Only a line
// that starts as an ATTACH is unfolded, and only up to the first characters of its value.
std::pair<std::size_t, std::size_t> nextInlineAttachment(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        auto end = contentLineEnd(text, at);
        if (end - at >= 6 && sameLetters(text.substr(at, 6), "ATTACH")) {
            auto start = unfoldedStart(text, at, end, dataScheme.size());
            if (inlineAttachment(start.head, start.value))
                return {at, end};
        }
        at = end;
    }
    return {text.size(), text.size()};
}

} // namespace

bool icsIsInlineAttachment(const IcsContentLine& line) {
    return line.name == "ATTACH" &&
           inlineAttachment(line.head, std::string_view(line.value).substr(0, dataScheme.size()));
}

bool icsHoldsInlineAttachment(std::string_view text) {
    return nextInlineAttachment(text, 0).first != text.size();
}

bool icsStartsWithInlineAttachment(std::string_view text) {
    return !text.empty() && nextInlineAttachment(text, 0).first == 0;
}

std::optional<std::string> icsWithoutInlineAttachments(std::string_view text) {
    std::optional<std::string> kept;
    std::size_t keptUpTo = 0;
    for (auto [begin, end] = nextInlineAttachment(text, 0); begin != text.size();
         std::tie(begin, end) = nextInlineAttachment(text, end)) {
        if (!kept)
            kept.emplace();
        kept->append(text.substr(keptUpTo, begin - keptUpTo));
        keptUpTo = end;
    }
    if (kept)
        kept->append(text.substr(keptUpTo));
    return kept;
}

} // namespace norvalle
