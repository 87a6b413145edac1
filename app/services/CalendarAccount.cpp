/*
 * Sorts an account into a kind, by its source type where that settles it, and for CalDAV by words
 * found in titles.
 */
#include "app/services/CalendarAccount.hpp"

#include <QString>

namespace norvalle {

AccountKind accountKind(const StoreSource& source, const std::vector<std::string>& calendarTitles) {
    switch (source.type) {
    case SourceType::local:
        return AccountKind::thisMac;
    case SourceType::exchange:
        return AccountKind::exchange;
    case SourceType::mobileMe:
        return AccountKind::iCloud;
    case SourceType::subscribed:
        return AccountKind::subscribed;
    case SourceType::birthdays:
        return AccountKind::birthdays;
    case SourceType::calDAV:
        break;
    }
    // An untitled account with calendars "Home" and "Gmail" is judged by "Home Gmail" and comes
    // out as google.
    std::string text = source.title;
    if (text.empty()) {
        for (auto& title : calendarTitles)
            text += (text.empty() ? "" : " ") + title;
    }
    auto lowered = QString::fromStdString(text).toLower();
    // Tested first, so a text holding both "iCloud" and "Google" gives iCloud.
    if (lowered.contains(QStringLiteral("icloud")))
        return AccountKind::iCloud;
    if (lowered.contains(QStringLiteral("google")) || lowered.contains(QStringLiteral("gmail")))
        return AccountKind::google;
    return AccountKind::other;
}

} // namespace norvalle
