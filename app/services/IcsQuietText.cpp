#include "app/services/IcsQuietText.hpp"

#include "app/services/IcsContentLines.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace norvalle {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

constexpr std::string_view strayEnd = "reads past an END line that closes no component "
                                      "(libical: \"Encountered END before BEGIN\")";
constexpr std::string_view classWithValue =
    "leaves out an X-LIC-CLASS line, whose value libical has no reader for "
    "(libical: \"icalvalue_new_from_string got an unknown value type (X-LIC-CLASS)\")";

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view withoutByteOrderMark(std::string_view text) {
    return text.substr(0, byteOrderMark.size()) == byteOrderMark ? text.substr(byteOrderMark.size())
                                                                 : text;
}

// Whether `line` starts with `name` (upper-case), in any case, white space after it and
// then the ';' or ':' that ends a name.
bool startsWithName(std::string_view line, std::string_view name) {
    if (line.size() <= name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != name[i])
            return false;
    auto after = line.substr(name.size());
    auto end = after.find_first_not_of(" \t");
    return end != std::string_view::npos && (after[end] == ';' || after[end] == ':');
}

// Whether a line of `text` may make libical print: a look at the starts of its physical
// lines that spares most files the split into content lines. A name folded onto the next
// line is left to that split.
bool mayComplain(std::string_view text) {
    int depth = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = std::min(text.find('\n', at), text.size());
        const auto line = text.substr(at, end - at);
        const bool folded =
            end + 1 < text.size() && (text[end + 1] == ' ' || text[end + 1] == '\t');
        const bool startsContentLine = !line.empty() && line[0] != ' ' && line[0] != '\t';
        if (startsContentLine && folded && line.find_first_of(";:") == std::string_view::npos)
            return true;
        if (startsWithName(line, "BEGIN"))
            ++depth;
        else if (startsWithName(line, "END") && --depth < 0)
            return true;
        else if (startsWithName(line, "X-LIC-CLASS"))
            return true;
        at = end + 1;
    }
    return false;
}

// Whether libical splits `text` into other lines than its content lines: it ends a line
// at a bare carriage return too, and it reads a physical line after an empty one ended by
// a bare line feed as a line of its own, though it starts with a space or tab.
bool splitsOtherwise(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))
            return true;
        const bool emptyLine = text[at] == '\n' && (at == 0 || text[at - 1] == '\n');
        if (emptyLine && at + 1 < text.size() && (text[at + 1] == ' ' || text[at + 1] == '\t'))
            return true;
    }
    return false;
}

// The text as libical's lines read it, one content line a line ended by CR LF, unfolded.
// libical ends a line at a line feed, and where none is left at each carriage return; it
// unfolds a line that starts with a space or tab into the one before, unless that one is
// empty, and reads the line ends of a line (CR CR LF, say) as one.
std::string asLibicalLinesReadIt(std::string_view text) {
    const auto lastLineFeed = text.rfind('\n');
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    std::string current;
    bool open = false;
    auto close = [&] {
        if (open)
            lines += current + "\r\n";
        current.clear();
        open = false;
    };
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = 0;
        if (lastLineFeed != std::string_view::npos && at <= lastLineFeed) {
            end = text.find('\n', at) + 1;
        } else {
            const auto carriageReturn = text.find('\r', at);
            end = carriageReturn == std::string_view::npos ? text.size() : carriageReturn + 1;
        }
        auto line = text.substr(at, end - at);
        at = end;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.empty()) {
            close();
            lines += "\r\n";
        } else if (open && (line[0] == ' ' || line[0] == '\t')) {
            current += line.substr(1);
        } else {
            close();
            current = line;
            open = true;
        }
    }
    close();
    return lines;
}

// The name libical reads at the start of a content line as written: up to its first ';'
// or ':', unfolded, without the white space after it, upper-case. None when the line
// holds neither (libical reads no name then), or when the name is longer than any this
// looks for.
std::optional<std::string> nameOf(std::string_view raw) {
    constexpr std::size_t longest = 32;
    std::string name;
    for (std::size_t at = 0; at < raw.size(); ++at) {
        const char c = raw[at];
        if (c == ';' || c == ':') {
            while (!name.empty() && isSpace(name.back()))
                name.pop_back();
            return name;
        }
        if (c == '\r' || c == '\n') {
            // A fold: the line break, then the space or tab that starts the next line.
            at += c == '\r' ? 2 : 1;
            continue;
        }
        if (name.size() == longest)
            return std::nullopt;
        name += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return std::nullopt;
}

std::string lineBreakOf(const std::string& raw) {
    if (raw.size() >= 2 && raw.compare(raw.size() - 2, 2, "\r\n") == 0)
        return "\r\n";
    return !raw.empty() && raw.back() == '\n' ? "\n" : "";
}

bool holdsValue(const IcsContentLine& line) {
    return std::any_of(line.value.begin(), line.value.end(), [](char c) { return !isSpace(c); });
}

void complain(IcsQuietText& quiet, std::string_view complaint) {
    if (std::find(quiet.complaints.begin(), quiet.complaints.end(), complaint) ==
        quiet.complaints.end())
        quiet.complaints.emplace_back(complaint);
}

} // namespace

IcsQuietText icsQuietText(const std::string& written) {
    IcsQuietText quiet;
    // Lines that libical splits otherwise than they are written are looked at as it reads
    // them, and handed to it so when it would complain: it reads them the same.
    std::optional<std::string> asRead;
    if (splitsOtherwise(written)) {
        asRead = asLibicalLinesReadIt(written);
        // A carriage return within a line is read by libical in ways not followed here.
        for (std::size_t at = asRead->find('\r'); at != std::string::npos;
             at = asRead->find('\r', at + 1))
            if (at + 1 == asRead->size() || (*asRead)[at + 1] != '\n')
                return quiet;
    }
    const std::string& text = asRead ? *asRead : written;
    if (!mayComplain(withoutByteOrderMark(text)))
        return quiet;
    std::string quieted;
    quieted.reserve(text.size());
    int depth = 0;
    bool first = true;
    for (auto& line : icsContentLines(text)) {
        // libical reads past a byte order mark at the start.
        const auto name = nameOf(first ? withoutByteOrderMark(line.raw) : line.raw);
        first = false;
        if (name == "BEGIN") {
            ++depth;
        } else if (name == "END" && depth == 0) {
            complain(quiet, strayEnd);
            continue;
        } else if (name == "END") {
            --depth;
        } else if (name == "X-LIC-CLASS" && depth > 0 && holdsValue(line)) {
            complain(quiet, classWithValue);
            quieted += line.head + ":" + lineBreakOf(line.raw);
            continue;
        }
        quieted += line.raw;
    }
    if (!quiet.complaints.empty())
        quiet.text = std::move(quieted);
    return quiet;
}

} // namespace norvalle
