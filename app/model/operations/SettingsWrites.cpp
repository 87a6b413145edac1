// The writes of the synchronised settings.
#include "app/model/operations/SettingsWrites.hpp"

#include "app/model/operations/PeopleLists.hpp"
#include "app/model/operations/ReminderSettings.hpp"
#include "app/model/state/RecordBodies.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/planners/ReminderDevice.hpp"
#include "core/records/RecordEdits.hpp"
#include "core/text/UnicodeText.hpp"

#include <exception>

namespace norvalle {

// Turns each settings change into a commit of one or more setting records. Values are checked or
// turned into text first, so a refused value opens no change and leaves no undo step. The setters
// that can be undone wrap their commit in a change, while the read news and the share name call
// the commit directly. A setting at its default is passed on as no text instead of as a stored
// copy.
SettingsWrites::SettingsWrites(StateOwner& owner, Commit& commit, ChangeWrapper& changes,
                               WeekHours defaultWeekHours)
    : owner_(owner), commit_(commit), changes_(changes), defaultWeekHours_(defaultWeekHours) {}

std::optional<std::string> SettingsWrites::weekHoursText(const WeekHours& hours) const {
    if (hours == defaultWeekHours_)
        return std::nullopt;
    return ReminderSettings::sortedJSONText(JSONValue::encoding(hours));
}

void SettingsWrites::setWeekHours(std::int64_t start, std::int64_t end) {
    // Because the start must lie below the end, it can be 22 at most: 8 to 20 and 22 to 23 pass,
    // while 9 to 9 and 20 to 24 are ignored.
    if (start < 0 || start >= end || end > 23)
        return;
    std::optional<std::string> text = weekHoursText(WeekHours{start, end});
    changes_.change([&] {
        commit_(RecordBodies::setting(std::string(WeekHours::settingKey), std::move(text)));
    });
}

void SettingsWrites::setReminderSettings(const NotificationPlanner::Settings& settings) {
    // Called for its exception alone; the settings are then written as they were given.
    try {
        settings.validated();
    } catch (const std::exception&) {
        return;
    }
    changes_.change([&] {
        commit_([&](GlobalState& state, const std::string& stamp, const std::string& deviceId) {
            ReminderSettings::write(state, settings, stamp, deviceId);
        });
    });
}

void SettingsWrites::setReminderDevice(const std::optional<std::string>& deviceId) {
    changes_.change(
        [&] { commit_(RecordBodies::setting(std::string(ReminderDevice::settingKey), deviceId)); });
}

void SettingsWrites::setReaderProfile(const ReaderProfile& profile) {
    changes_.change([&] {
        // The texts are worked out once and kept in the body, and all of them are set in a single
        // commit, so one undo takes the whole profile back.
        commit_([texts = profile.settingTexts()](GlobalState& state, const std::string& stamp,
                                                 const std::string& deviceId) {
            for (const auto& [key, text] : texts)
                setSetting(state, key, text, stamp, deviceId);
        });
    });
}

void SettingsWrites::markNewsRead(const std::string& text) {
    commit_(RecordBodies::setting("news.read", text));
}

void SettingsWrites::setShareName(const std::string& name) {
    std::string trimmed = text::trimmedWhitespaceAndNewlines(name);
    // With no stored name the comparison is never equal, so a first name is written. A stored
    // "Ada" and a typed " Ada " are equal after trimming, and no commit is made.
    if (trimmed.empty() || trimmed == PeopleLists::shareName(owner_.state()))
        return;
    commit_(RecordBodies::setting("share.name", std::move(trimmed)));
}

} // namespace norvalle
