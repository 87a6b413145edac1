/*
 * Turns sync state, account records and saved times into the phrases, symbol names and height of
 * the backup tab. The functions keep no state and read no clock: the caller hands in the moment or
 * time zone, so equal input gives equal text. Saved times arrive as strings, and one that cannot
 * be read leads to a fallback phrase or to no text.
 */
#include "app/backup/BackupTabTexts.hpp"

#include "app/backup/InternetTime.hpp"
#include "app/backup/RelativeTimeText.hpp"
#include "app/clock/DayBridge.hpp"
#include "app/presentation/ListTexts.hpp"

#include <vector>

namespace norvalle {

int backupIdealHeight(const SyncDriver& cloud) {
    if (cloud.phase() == SyncPhase::on)
        return cloud.massDeletion() ? 660 : 560;
    return cloud.stop() ? 310 : 260;
}

std::string backupStatusDetail(const LocaleTexts& texts, const SyncDriver& cloud,
                               std::chrono::system_clock::time_point entry) {
    const Phrases& phrases = texts.phrases();
    const auto& lastSuccess = cloud.saved().lastSuccess;
    // This has to come first: the lines below dereference lastSuccess.
    if (!lastSuccess)
        return phrases.text("backup.status.first");
    if (cloud.isSyncing())
        return phrases.text("backup.status.syncing");
    // The difference is signed. A success 12 seconds after `entry` gives -12, which is below 60
    // and reads as just now; exactly 60 seconds already goes on to the relative text.
    if (entry - *lastSuccess < std::chrono::seconds(60))
        return phrases.text("backup.status.justNow");
    return phrases.sentence("backup.status.done",
                            {relativeTimeText(phrases.locale(), *lastSuccess, entry)});
}

std::string deviceSymbol(const std::string& platform) {
    if (platform == "ios")
        return "iphone";
    if (platform == "android")
        return "smartphone";
    if (platform == "windows")
        return "pc";
    // Any other text ends here, also "iOS" or "Windows" with capitals.
    return "laptopcomputer";
}

std::string deviceDetail(const LocaleTexts& texts, const AccountDevice& device,
                         std::chrono::system_clock::time_point now) {
    const Phrases& phrases = texts.phrases();
    if (device.current)
        return phrases.text("backup.devices.thisDevice");
    // A missing time and an unreadable one both fall through to the last return.
    if (device.lastSyncAt)
        if (const auto lastSync = readInternetTime(*device.lastSyncAt))
            return phrases.sentence("backup.devices.lastSync",
                                    {relativeTimeText(phrases.locale(), *lastSync, now)});
    return phrases.text("backup.devices.never");
}

std::string massDeletionPhrase(const LocaleTexts& texts, const MassDeletion::Summary& summary) {
    const std::pair<std::int64_t, const char*> counts[] = {
        {summary.things, "backup.massDeletion.things"},
        {summary.contacts, "backup.massDeletion.contacts"},
        {summary.events, "backup.massDeletion.events"},
        {summary.others, "backup.massDeletion.others"},
    };
    std::vector<std::string> phrases;
    // Kinds with a count of zero are left out, and the others keep the order of the table: 3
    // things, 0 contacts and 2 events give two phrases, things first.
    for (const auto& [count, key] : counts)
        if (count >= 1)
            phrases.push_back(texts.phrases().countPhrase(key, count));
    return localizedList(texts.phrases().locale(), phrases);
}

std::optional<std::string> scheduledDeletionText(const LocaleTexts& texts,
                                                 const std::string& deletionScheduledAt,
                                                 const std::string& timeZoneId) {
    const auto moment = readInternetTime(deletionScheduledAt);
    if (!moment)
        return std::nullopt;
    // The zone decides the date: 23:30 UTC on 3 March is already 4 March one hour east. floor
    // drops the fraction towards the past, so 23:59:59.7 stays within its day.
    const CalendarDate day =
        DayBridge(timeZoneId).day(std::chrono::floor<std::chrono::seconds>(*moment));
    return texts.phrases().sentence("backup.deleteAccount.scheduled",
                                    {texts.dates().longText(day)});
}

} // namespace norvalle
