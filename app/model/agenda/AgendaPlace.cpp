/*
 * Chooses the words and icon names that tell where a calendar lives, from the kind of its account
 * and, for some kinds, the account's title. Texts come from Phrases by key, and agendaPlace builds
 * on accountTitle for the kinds without a fixed place text. The masked flag replaces a raw title
 * with a neutral text, so a new path that shows a title has to pass through the same choice.
 */
#include "app/model/agenda/AgendaPlace.hpp"

#include <QString>

namespace norvalle::AgendaPlace {
namespace {

// Both texts are read as UTF-8 and compared by Qt, so letters outside ASCII also match whatever
// their case.
bool containsIgnoringCase(const std::string& text, const std::string& part) {
    return QString::fromStdString(text).contains(QString::fromStdString(part), Qt::CaseInsensitive);
}

std::string providerTitle(const char* kindKey, const std::string& rawTitle, bool masked,
                          const Phrases& phrases) {
    const std::string kindName = phrases.text(kindKey);
    // The raw title is tested even when masked, but only the kind's name is returned. If that name
    // is "Google", the title "My google calendar" gives just "Google", while "Work" goes on to be
    // joined with the name.
    if (rawTitle.empty() || containsIgnoringCase(rawTitle, kindName))
        return kindName;
    const std::string shown = masked ? phrases.text("settings.hiddenName") : rawTitle;
    return phrases.sentence("account.named", {kindName, shown});
}

} // namespace

std::string accountTitle(AccountKind kind, const std::string& rawTitle, bool masked,
                         const Phrases& phrases) {
    switch (kind) {
    case AccountKind::iCloud:
        return providerTitle("account.iCloud", rawTitle, masked, phrases);
    case AccountKind::google:
        return providerTitle("account.google", rawTitle, masked, phrases);
    case AccountKind::exchange:
        return providerTitle("account.exchange", rawTitle, masked, phrases);
    // Subscribed calendars, birthdays and this device have fixed texts; their raw title and the
    // mask play no part.
    case AccountKind::subscribed:
        return phrases.text("account.subscribed");
    case AccountKind::birthdays:
        return phrases.text("account.birthdays");
    case AccountKind::thisMac:
        return phrases.text("account.thisDevice");
    case AccountKind::other:
        break;
    }
    // Emptiness is tested before the mask, so an account without a title reads as unnamed even
    // when titles are hidden.
    if (rawTitle.empty())
        return phrases.text("account.unnamed");
    return masked ? phrases.text("settings.hiddenName") : rawTitle;
}

std::string accountHelpText(AccountKind kind, const Phrases& phrases) {
    switch (kind) {
    case AccountKind::thisMac:
        return phrases.text("accountHelp.thisDevice");
    case AccountKind::iCloud:
        return phrases.text("accountHelp.iCloud");
    case AccountKind::google:
        return phrases.text("accountHelp.google");
    case AccountKind::exchange:
        return phrases.text("accountHelp.exchange");
    case AccountKind::subscribed:
        return phrases.text("accountHelp.subscribed");
    case AccountKind::birthdays:
        return phrases.text("accountHelp.birthdays");
    case AccountKind::other:
        break;
    }
    return phrases.text("accountHelp.other");
}

Place agendaPlace(const std::optional<CalendarInfo>& info, bool masked, const Phrases& phrases) {
    // A missing info stands for the app's own place, not for an unknown account; that case is
    // AccountKind::other below.
    if (!info)
        return {"calendar", phrases.text("place.norvalle")};
    // Only the subscribed, birthdays and other cases use this text. The first two get a fixed
    // phrase from it, so a raw title can reach the result only through other, already masked when
    // asked.
    const std::string account = accountTitle(info->kind, info->accountTitle, masked, phrases);
    switch (info->kind) {
    case AccountKind::thisMac:
        return {"desktopcomputer", phrases.text("place.thisDevice")};
    case AccountKind::iCloud:
        return {"icloud", phrases.text("place.iCloud")};
    case AccountKind::google:
        return {"g.circle", phrases.text("place.google")};
    case AccountKind::exchange:
        return {"building.2", phrases.text("place.exchange")};
    case AccountKind::subscribed:
        return {"antenna.radiowaves.left.and.right", phrases.sentence("place.other", {account})};
    case AccountKind::birthdays:
        return {"gift", phrases.sentence("place.other", {account})};
    case AccountKind::other:
        break;
    }
    return {"server.rack", phrases.sentence("place.other", {account})};
}

} // namespace norvalle::AgendaPlace
