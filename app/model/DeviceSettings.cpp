// Reading and writing the model's device-local settings.
#include "app/model/DeviceSettings.hpp"

#include <vector>

namespace norvalle {
namespace {

// A key with no readable list gives an empty set. Duplicates in a stored list collapse here, and
// the stored order is lost to the set's sorting.
std::set<std::string> textSet(const UserDefaults& defaults, const std::string& key) {
    const auto texts = defaults.textList(key).value_or(std::vector<std::string>{});
    return {texts.begin(), texts.end()};
}

} // namespace

DeviceSettings DeviceSettings::read(const UserDefaults& defaults) {
    DeviceSettings settings;
    settings.isFloatingLaneFolded = defaults.boolean(floatingLaneFoldedKey).value_or(false);
    settings.hiddenSources = textSet(defaults, hiddenSourcesKey);
    settings.hiddenCalendars = textSet(defaults, hiddenCalendarsKey);
    settings.announcedDone = textSet(defaults, announcedDoneKey);
    settings.maskAgendaTitles = defaults.boolean(maskAgendaKey).value_or(false);
    // The raw value is fetched so that its type can be tested: reminders turn off only when
    // something is stored, it is a Boolean, and it is false. A missing key therefore leaves them
    // on.
    const auto enabled = defaults.value(notificationsEnabledKey);
    settings.notificationsEnabled = !(enabled && enabled->isBool() && !enabled->asBool());
    settings.isBackupOfferAnswered = defaults.boolean(offerAnsweredKey).value_or(false);
    settings.backupOfferDeclines = defaults.integer(offerDeclinesKey).value_or(0);
    settings.backupOfferDeclinedOn = defaults.date(offerDeclinedOnKey);
    settings.hasChosenDay = defaults.boolean(chosenDayKey).value_or(false);
    return settings;
}

// An empty set is written as an empty list and the key stays; textSet reads that the same way as a
// missing key.
void storeTextSet(UserDefaults& defaults, const std::string& key,
                  const std::set<std::string>& texts) {
    defaults.setTextList(key, std::vector<std::string>(texts.begin(), texts.end()));
}

// No placeholder text stands for a missing day, so a reader needs no special value to recognise
// one.
void storeDay(UserDefaults& defaults, const std::string& key,
              const std::optional<CalendarDate>& day) {
    if (day)
        defaults.setString(key, day->description());
    else
        defaults.remove(key);
}

} // namespace norvalle
