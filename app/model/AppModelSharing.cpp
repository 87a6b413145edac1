// Sharing a thing by link: the thing's links from the driver's share memory, the names
// of their recipients, the request of a link, the text sent with it and the failure
// shown when it cannot be made.
#include "app/model/AppModel.hpp"
#include "app/presentation/ListTexts.hpp"
#include "app/storage/ObservedValue.hpp"
#include "core/text/UnicodeText.hpp"

namespace norvalle {
namespace {

// Returns a reference into the driver's saved memory, not a copy. The empty list is static so that
// the reference stays valid after the call when nothing has been shared.
const std::vector<SharedLink>& savedLinks(const SyncDriver& driver) {
    static const std::vector<SharedLink> none;
    const auto& share = driver.saved().share;
    return share ? share->links : none;
}

} // namespace

// The links are copied out in their saved order, so the result does not depend on the driver's
// memory later changing.
std::vector<SharedLink> AppModel::sharedLinks(const std::string& thingId) const {
    std::vector<SharedLink> links;
    for (const SharedLink& link : savedLinks(*cloud_))
        if (link.thingId == thingId)
            links.push_back(link);
    return links;
}

// No links gives nullopt rather than an empty text. Each link adds its recipient, so someone with
// two links to the thing is passed on twice.
std::optional<std::string> AppModel::sharedWithText(const std::string& thingId) const {
    std::vector<std::string> recipients;
    for (const SharedLink& link : sharedLinks(thingId))
        recipients.push_back(link.recipient);
    if (recipients.empty())
        return std::nullopt;
    return localizedList(services_.texts.phrases().locale(), recipients);
}

// The recipient is trimmed before the request, so " bo " is sent as "bo", while the name is stored
// as given.
void AppModel::shareThing(const std::string& thingId, const std::string& recipient,
                          const std::string& name, SyncDriver::ShareDone done) {
    setShareName(name);
    cloud_->createShare(thingId, text::trimmedWhitespaceAndNewlines(recipient), std::move(done));
}

std::string AppModel::shareMessage(const Tracker& tracker, const std::string& url) const {
    const Phrases& phrases = services_.texts.phrases();
    if (auto person = personNames().personName(tracker))
        return phrases.sentence("share.messageFor", {tracker.title, *person, url});
    return phrases.sentence("share.message", {tracker.title, url});
}

// Every code other than "not_signed_in" gets the general message.
std::string AppModel::shareErrorMessage(const CloudError& error) const {
    return services_.texts.phrases().text(error.code() == "not_signed_in" ? "share.errorCloud"
                                                                          : "share.errorOther");
}

// The links of all things are compared together, not those of one thing.
void AppModel::tellSharedLinks() {
    storeObserved(*this, told_.sharedLinks, savedLinks(*cloud_), &AppModel::sharedLinksChanged);
}

} // namespace norvalle
