#include "app/services/IcsContentLines.hpp"

#include <cctype>
#include <utility>

namespace norvalle {

namespace {

std::string upper(std::string text) {
    for (auto& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string withoutLineBreak(const std::string& line) {
    auto end = line.size();
    while (end > 0 && (line[end - 1] == '\n' || line[end - 1] == '\r'))
        --end;
    return line.substr(0, end);
}

// Name and value of an unfolded line; the value starts after the first colon that is
// not inside a quoted parameter value.
void split(std::string unfolded, IcsContentLine& line) {
    auto nameEnd = unfolded.find_first_of(";:");
    line.name = upper(unfolded.substr(0, nameEnd));
    bool quoted = false;
    for (auto i = nameEnd; i != std::string::npos && i < unfolded.size(); ++i) {
        if (unfolded[i] == '"')
            quoted = !quoted;
        else if (unfolded[i] == ':' && !quoted) {
            line.head = unfolded.substr(0, i);
            unfolded.erase(0, i + 1);
            line.value = std::move(unfolded);
            return;
        }
    }
}

// The end of the content line that starts at `at`: past its last physical line.
std::size_t contentLineEndFrom(const std::string& text, std::size_t at) {
    for (;;) {
        auto end = text.find('\n', at);
        if (end == std::string::npos)
            return text.size();
        at = end + 1;
        if (at == text.size() || (text[at] != ' ' && text[at] != '\t'))
            return at;
    }
}

} // namespace

// Each content line is copied once whole and unfolded once, into strings of its size:
// a line may be an attachment of megabytes.
std::vector<IcsContentLine> icsContentLines(const std::string& text) {
    std::vector<IcsContentLine> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = contentLineEndFrom(text, at);
        IcsContentLine line{text.substr(at, end - at), {}, {}, {}};
        std::string unfolded;
        unfolded.reserve(line.raw.size());
        for (std::size_t from = 0; from < line.raw.size();) {
            auto lineEnd = line.raw.find('\n', from);
            lineEnd = lineEnd == std::string::npos ? line.raw.size() : lineEnd + 1;
            // A physical line after the first starts with the space or tab that folds it.
            const auto skipped = from == 0 ? 0 : 1;
            unfolded += withoutLineBreak(line.raw.substr(from + skipped, lineEnd - from - skipped));
            from = lineEnd;
        }
        split(std::move(unfolded), line);
        lines.push_back(std::move(line));
        at = end;
    }
    return lines;
}

std::string withLineBreaksOf(const std::string& model, std::string text) {
    if (model.find("\r\n") != std::string::npos || model.find('\n') == std::string::npos)
        return text;
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain += text[i];
    return plain;
}

} // namespace norvalle
