#include "app/services/IcsUnreadLines.hpp"

#include "app/services/IcsContentLines.hpp"
#include "app/services/IcsEventPrivate.hpp"
#include "app/services/IcsInlineAttachments.hpp"

#include <memory>

namespace norvalle {

namespace {

// Whether libical reads nothing of this line but an error.
bool dropped(const IcsContentLine& line) {
    if (line.name == "BEGIN" || line.name == "END")
        return false;
    auto probe = "BEGIN:VEVENT\r\n" + line.raw;
    if (probe.back() != '\n')
        probe += "\r\n";
    probe += "END:VEVENT\r\n";
    auto read = ics::parsed(probe);
    if (!read)
        return false;
    bool error = false, kept = false;
    for (auto* property = icalcomponent_get_first_property(read.get(), ICAL_ANY_PROPERTY); property;
         property = icalcomponent_get_next_property(read.get(), ICAL_ANY_PROPERTY))
        (icalproperty_isa(property) == ICAL_XLICERROR_PROPERTY ? error : kept) = true;
    return error && !kept;
}

std::string lineBreakOf(const std::string& raw) {
    if (raw.size() >= 2 && raw.compare(raw.size() - 2, 2, "\r\n") == 0)
        return "\r\n";
    return raw.empty() || raw.back() != '\n' ? "" : "\n";
}

} // namespace

const std::string& IcsUnreadLines::markerName() {
    static const std::string name = "X-NORVALLE-UNREAD-LINE";
    return name;
}

const std::vector<std::string>& IcsUnreadLines::lines() const {
    static const std::vector<std::string> none;
    return lines_ ? *lines_ : none;
}

std::size_t IcsUnreadLines::indexOf(const std::string& markerValue) const {
    const auto count = lines().size();
    std::size_t index = 0;
    for (char c : markerValue)
        index = c >= '0' && c <= '9' && index < count ? index * 10 + std::size_t(c - '0') : count;
    return markerValue.empty() ? count : index;
}

std::string IcsUnreadLines::nameOf(const std::string& markerValue) const {
    auto index = indexOf(markerValue);
    if (index >= lines().size())
        return {};
    // The name ends at the first colon, before the value, which may be megabytes long.
    const auto& line = lines()[index];
    auto lines = icsContentLines(line.substr(0, line.find(':')));
    return lines.empty() ? std::string() : lines.front().name;
}

bool IcsUnreadLines::standsForInlineAttachment(const std::string& markerValue) const {
    auto index = indexOf(markerValue);
    return index < lines().size() && icsStartsWithInlineAttachment(lines()[index]);
}

std::string IcsUnreadLines::mark(const std::string& text) {
    auto kept = std::make_shared<std::vector<std::string>>(lines());
    std::string marked;
    marked.reserve(text.size());
    for (auto& line : icsContentLines(text)) {
        // A marker already in the file is kept as a line of its own, so that every
        // marker in the marked text is one of ours. An inline attachment is kept too,
        // and never handed to libical: its value runs to megabytes that nothing reads.
        if (line.name != markerName() && !icsIsInlineAttachment(line) && !dropped(line)) {
            marked += line.raw;
            continue;
        }
        auto lineBreak = lineBreakOf(line.raw);
        marked += markerName() + ":" + std::to_string(kept->size()) +
                  (lineBreak.empty() ? "\r\n" : lineBreak);
        line.raw.resize(line.raw.size() - lineBreak.size());
        kept->push_back(std::move(line.raw));
    }
    lines_ = std::move(kept);
    return marked;
}

std::string IcsUnreadLines::restore(const std::string& written) const {
    if (lines().empty())
        return written;
    std::size_t keptSize = 0;
    for (auto& line : lines())
        keptSize += line.size();
    std::string restored;
    restored.reserve(written.size() + keptSize);
    for (auto& line : icsContentLines(written)) {
        if (line.name != markerName()) {
            restored += line.raw;
            continue;
        }
        auto index = indexOf(line.value);
        if (index < lines().size()) {
            restored += lines()[index];
            restored += lineBreakOf(line.raw);
        }
    }
    return restored;
}

} // namespace norvalle
