#include "app/services/IcsUidLines.hpp"

#include "app/services/IcsContentLines.hpp"

#include <algorithm>
#include <vector>

namespace norvalle::ics {

namespace {

// The UID values of `component` and its components, in the order libical writes them:
// a component's properties before the components inside it.
void collectUids(icalcomponent* component, std::vector<std::string>& uids) {
    for (auto* property = icalcomponent_get_first_property(component, ICAL_UID_PROPERTY); property;
         property = icalcomponent_get_next_property(component, ICAL_UID_PROPERTY)) {
        const char* uid = icalproperty_get_uid(property);
        uids.emplace_back(uid ? uid : "");
    }
    for (auto* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        collectUids(inner, uids);
}

std::string escapedByLibical(const std::string& text) {
    auto* value = icalvalue_new_text(text.c_str());
    char* escaped = value ? icalvalue_as_ical_string_r(value) : nullptr;
    std::string result = escaped ? escaped : "";
    icalmemory_free_buffer(escaped);
    if (value)
        icalvalue_free(value);
    return result;
}

// The value of a UID as written text, each bare carriage return kept as it stands and
// the rest escaped as libical escapes it.
std::string escapedKeepingCarriageReturns(const std::string& uid) {
    std::string escaped;
    std::size_t at = 0;
    for (auto cr = uid.find('\r'); cr != std::string::npos; cr = uid.find('\r', at)) {
        escaped += escapedByLibical(uid.substr(at, cr - at)) + '\r';
        at = cr + 1;
    }
    return escaped + escapedByLibical(uid.substr(at));
}

std::string trailingBreaksOf(const std::string& raw) {
    auto end = raw.size();
    while (end > 0 && (raw[end - 1] == '\n' || raw[end - 1] == '\r'))
        --end;
    return raw.substr(end);
}

// One content line as libical writes it (folded with a line break and a space), unfolded.
std::string unfoldedWithoutBreak(const std::string& raw) {
    std::string unfolded;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw.compare(i, 3, "\r\n ") == 0 || raw.compare(i, 3, "\r\n\t") == 0)
            i += 2;
        else if (raw.compare(i, 2, "\n ") == 0 || raw.compare(i, 2, "\n\t") == 0)
            i += 1;
        else
            unfolded += raw[i];
    }
    return unfolded;
}

} // namespace

std::string withUidsAsRead(icalcomponent* component, const std::string& written) {
    std::vector<std::string> uids;
    collectUids(component, uids);
    auto keepsCarriageReturn = [](const std::string& uid) {
        return uid.find('\r') != std::string::npos;
    };
    if (std::none_of(uids.begin(), uids.end(), keepsCarriageReturn))
        return written;
    std::string text;
    text.reserve(written.size());
    std::size_t next = 0;
    for (auto& line : icsContentLines(written)) {
        if (line.name != "UID" || next >= uids.size()) {
            text += line.raw;
            continue;
        }
        auto& uid = uids[next++];
        if (!keepsCarriageReturn(uid)) {
            text += line.raw;
            continue;
        }
        // The name and its parameters as libical wrote them, then the value as read.
        auto lineBreak = trailingBreaksOf(line.raw);
        auto unfolded =
            unfoldedWithoutBreak(line.raw.substr(0, line.raw.size() - lineBreak.size()));
        auto head = unfolded.substr(0, unfolded.size() - line.value.size());
        text += head + escapedKeepingCarriageReturns(uid) + lineBreak;
    }
    return text;
}

} // namespace norvalle::ics
