/*
 * Turns the optional "backupOffer" object of a JSON resource into typed settings. Each number is
 * checked before it is cast, and a member that is absent leaves its field as constructed. A check
 * that does not hold goes to the reader's fail() with the key it concerns.
 */
#include "app/sync/BackupOfferSettings.hpp"

#include "app/presentation/BrokenResource.hpp"

#include <cmath>

namespace norvalle {
namespace {

constexpr const char* offerKey = "backupOffer";

// Takes 3, refuses 3.5, -1 and NaN. The upper limit keeps the casts in load() within std::int64_t,
// whose maximum is about 9.2e18.
bool isCount(const JSONValue& value) {
    return value.isNumber() && value.asNumber() == std::floor(value.asNumber()) &&
           value.asNumber() >= 0 && value.asNumber() <= 9.0e15;
}

} // namespace

BackupOfferSettings BackupOfferSettings::load(const std::filesystem::path& file) {
    const ResourceReader reader(file);
    BackupOfferSettings settings;
    const JSONValue* offer = reader.root().find(offerKey);
    if (!offer)
        return settings;
    if (!offer->isObject())
        reader.fail(offerKey, "not an object");
    if (const JSONValue* after = offer->find("afterThings")) {
        if (!isCount(*after))
            reader.fail("backupOffer.afterThings", "not a whole number of at least 0");
        settings.afterThings = static_cast<std::int64_t>(after->asNumber());
    }
    if (const JSONValue* waits = offer->find("againAfterDays")) {
        if (!waits->isArray())
            reader.fail("backupOffer.againAfterDays", "not a list of days");
        for (const JSONValue& wait : waits->asArray()) {
            if (!isCount(wait))
                reader.fail("backupOffer.againAfterDays", "a wait is not a whole number of days");
            settings.againAfterDays.push_back(static_cast<std::int64_t>(wait.asNumber()));
        }
    }
    return settings;
}

} // namespace norvalle
