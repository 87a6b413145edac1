#include "app/services/IcsContentLines.hpp"

#include <cctype>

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
void split(const std::string& unfolded, IcsContentLine& line) {
    auto nameEnd = unfolded.find_first_of(";:");
    line.name = upper(unfolded.substr(0, nameEnd));
    bool quoted = false;
    for (auto i = nameEnd; i != std::string::npos && i < unfolded.size(); ++i) {
        if (unfolded[i] == '"')
            quoted = !quoted;
        else if (unfolded[i] == ':' && !quoted) {
            line.head = unfolded.substr(0, i);
            line.value = unfolded.substr(i + 1);
            return;
        }
    }
}

} // namespace

std::vector<IcsContentLine> icsContentLines(const std::string& text) {
    std::vector<IcsContentLine> lines;
    std::string unfolded;
    auto finish = [&] {
        if (!lines.empty())
            split(unfolded, lines.back());
    };
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        auto physical = text.substr(at, end - at);
        at = end;
        bool continues = !lines.empty() && (physical[0] == ' ' || physical[0] == '\t');
        if (continues) {
            lines.back().raw += physical;
            unfolded += withoutLineBreak(physical.substr(1));
            continue;
        }
        finish();
        lines.push_back({physical, {}, {}, {}});
        unfolded = withoutLineBreak(physical);
    }
    finish();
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
