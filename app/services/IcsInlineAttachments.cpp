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

// Whether an unfolded head (name and parameters, up to the value's colon) is that of
// an inline attachment.
bool inlineAttachmentHead(std::string_view head) {
    auto nameEnd = head.find(';');
    if (!sameLetters(head.substr(0, nameEnd), "ATTACH"))
        return false;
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

// The unfolded head of the content line [at, end): its characters up to the first colon
// outside quotes, with the folds taken out.
std::string unfoldedHead(std::string_view text, std::size_t at, std::size_t end) {
    std::string head;
    bool quoted = false;
    for (auto i = at; i < end; ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // A fold: the line break and the one space or tab that follows it.
            if (c == '\n' && continuesAt(text, i + 1))
                ++i;
            continue;
        }
        if (c == ':' && !quoted)
            break;
        quoted = c == '"' ? !quoted : quoted;
        head += c;
    }
    return head;
}

// The first inline attachment's content line from the content line that starts at
// `at`: where it begins and ends; both the text's end when there is none. Only a line
// that starts as an ATTACH is unfolded, and only up to its value.
std::pair<std::size_t, std::size_t> nextInlineAttachment(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        auto end = contentLineEnd(text, at);
        if (end - at >= 6 && sameLetters(text.substr(at, 6), "ATTACH") &&
            inlineAttachmentHead(unfoldedHead(text, at, end)))
            return {at, end};
        at = end;
    }
    return {text.size(), text.size()};
}

} // namespace

bool icsIsInlineAttachment(const IcsContentLine& line) {
    return line.name == "ATTACH" && inlineAttachmentHead(line.head);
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
