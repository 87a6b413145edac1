#include "app/services/IcsSystemZones.hpp"

#include <functional>
#include <memory>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unordered_map>

namespace norvalle {

namespace {

std::string zoneIdKey(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// Visits every identifier ICU knows, aliases included.
void forEachZoneId(const std::function<void(const icu::UnicodeString&)>& visit) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> all(icu::TimeZone::createEnumeration(status));
    if (U_FAILURE(status) || !all)
        return;
    while (const icu::UnicodeString* id = all->snext(status)) {
        if (U_FAILURE(status))
            break;
        visit(*id);
    }
}

// Every identifier ICU knows, by its letters in lower case.
std::unordered_map<std::string, std::string> zoneIdsByLowerCase() {
    std::unordered_map<std::string, std::string> ids;
    forEachZoneId([&](const icu::UnicodeString& id) {
        std::string text;
        id.toUTF8String(text);
        ids.emplace(zoneIdKey(text), text);
    });
    return ids;
}

// The zone of each Windows zone name in ICU's table, by its letters in lower case: the
// names are those ICU gives for its own identifiers, each mapped as for no territory.
std::unordered_map<std::string, std::string> zoneIdsByWindowsName() {
    std::unordered_map<std::string, std::string> ids;
    forEachZoneId([&](const icu::UnicodeString& id) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString windowsName;
        icu::TimeZone::getWindowsID(id, windowsName, status);
        if (U_FAILURE(status) || windowsName.isEmpty())
            return;
        std::string name;
        windowsName.toUTF8String(name);
        if (ids.count(zoneIdKey(name)))
            return;
        icu::UnicodeString zone;
        icu::TimeZone::getIDForWindowsID(windowsName, nullptr, zone, status);
        if (U_FAILURE(status) || zone.isEmpty())
            return;
        std::string text;
        zone.toUTF8String(text);
        ids.emplace(zoneIdKey(name), text);
    });
    return ids;
}

} // namespace

const DayBridge* icsSystemZoneOfWindowsName(const std::string& tzid) {
    static const auto ids = zoneIdsByWindowsName();
    auto found = ids.find(zoneIdKey(tzid));
    return found == ids.end() ? nullptr : DayBridge::shared(found->second);
}

const DayBridge* icsSystemZoneInAnyCase(const std::string& tzid) {
    static const auto ids = zoneIdsByLowerCase();
    auto found = ids.find(zoneIdKey(tzid));
    return found == ids.end() ? nullptr : DayBridge::shared(found->second);
}

} // namespace norvalle
