// The model's operations on people, settings, things, received states and the
// built-in content, each forwarded to its class in app/model/operations.
#include "app/model/AppModel.hpp"
#include "app/model/operations/PeopleEdits.hpp"
#include "app/model/operations/PeopleLists.hpp"
#include "app/model/operations/PeopleSearch.hpp"
#include "app/model/operations/ReceivedState.hpp"
#include "app/model/operations/ReminderSettings.hpp"
#include "app/model/operations/SettingsWrites.hpp"
#include "app/model/operations/ThingEdits.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/CountryName.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/planners/NewsRules.hpp"

namespace norvalle {

std::vector<Contact> AppModel::contacts() const {
    return PeopleLists::contacts(state_);
}

std::vector<ContactGroup> AppModel::groups() const {
    return PeopleLists::groups(state_);
}

std::optional<ContactGroup> AppModel::group(const std::optional<std::string>& id) const {
    return PeopleLists::group(state_, id);
}

std::vector<Contact> AppModel::contactsInGroup(const std::string& groupId) const {
    return PeopleLists::contactsInGroup(state_, groupId);
}

std::optional<Contact> AppModel::contact(const std::string& contactId) const {
    return PeopleLists::contact(state_, contactId);
}

std::set<std::string> AppModel::groupIds(const std::string& contactId) const {
    return PeopleLists::groupIds(state_, contactId);
}

// Sorts each thing to a single kind of recipient, with the contact before the group. A thing with
// contact "a" and group "g" is listed for "a" and not for "g"; one with neither belongs to the
// user.
std::vector<Entry> AppModel::entries(const Recipient& recipient) const {
    // Held for the whole loop, so the entries stay valid even if the cache replaces its listing.
    const std::shared_ptr<const Listing> current = listing();
    std::vector<Entry> meant;
    for (const Entry& entry : current->entries) {
        const Tracker& tracker = entry.tracker();
        bool isMeant = false;
        switch (recipient.kind) {
        case Recipient::Kind::contact:
            isMeant = tracker.contactId == recipient.id;
            break;
        case Recipient::Kind::group:
            isMeant = !tracker.contactId && tracker.groupId == recipient.id;
            break;
        case Recipient::Kind::user:
            isMeant = !tracker.contactId && !tracker.groupId;
            break;
        }
        if (isMeant)
            meant.push_back(entry);
    }
    return meant;
}

std::vector<Contact> AppModel::contactsMatchingSearch() const {
    return PeopleSearch::contactsMatching(state_, session_->search());
}

std::vector<ContactGroup> AppModel::groupsMatchingSearch() const {
    return PeopleSearch::groupsMatching(state_, session_->search(), services_.texts.phrases());
}

bool AppModel::groupMatchesSearch(const ContactGroup& group) const {
    return PeopleSearch::groupMatches(state_, group, session_->search(), services_.texts.phrases());
}

std::string AppModel::saveContact(Contact contact, std::set<std::string> groupIds) {
    return people_->saveContact(std::move(contact), std::move(groupIds));
}

void AppModel::deleteContact(const std::string& contactId) {
    people_->deleteContact(contactId);
}

std::string AppModel::saveGroup(ContactGroup group, std::set<std::string> contactIds) {
    return people_->saveGroup(std::move(group), std::move(contactIds));
}

void AppModel::deleteGroup(const std::string& groupId) {
    people_->deleteGroup(groupId);
}

void AppModel::saveCategories(std::vector<Category> categories,
                              std::vector<std::string> removedIds) {
    people_->saveCategories(std::move(categories), std::move(removedIds));
}

std::optional<std::string> AppModel::shareName() const {
    return PeopleLists::shareName(state_);
}

void AppModel::setShareName(const std::string& name) {
    settings_->setShareName(name);
}

// Searches the news of the reader's present country, so an opened article that this content lacks
// gives an empty result.
std::optional<Article> AppModel::openedArticle() const {
    if (!session_->openedArticleId())
        return std::nullopt;
    for (const Article& article : content().news)
        if (article.id == *session_->openedArticleId())
            return article;
    return std::nullopt;
}

void AppModel::setWeekHours(std::int64_t start, std::int64_t end) {
    settings_->setWeekHours(start, end);
}

// Read straight from the state, while the matching setter writes through the settings operations.
NotificationPlanner::Settings AppModel::reminderSettings() const {
    return ReminderSettings::read(state_);
}

void AppModel::setReminderSettings(const NotificationPlanner::Settings& settings) {
    settings_->setReminderSettings(settings);
}

void AppModel::setReminderDevice(const std::optional<std::string>& deviceId) {
    settings_->setReminderDevice(deviceId);
}

void AppModel::setReaderProfile(const ReaderProfile& profile) {
    settings_->setReaderProfile(profile);
}

void AppModel::markNewsRead(const std::string& text) {
    settings_->markNewsRead(text);
}

// Chosen anew on each call from the country's news, the reader's profile and the day, so a change
// in any of them shows at the next call.
std::vector<Article> AppModel::newsArticles() const {
    return NewsRules::select(content().news, state_.readerProfile(), today());
}

// Erases the stored book and then everything the model keeps beside it. If the book cannot be
// erased, it returns false with the state, links and session unchanged.
bool AppModel::eraseBook() {
    // The book first: while it holds the data, the model keeps showing it.
    if (!stateStore_->database.sync([](BookDatabase& book) { return book.erase(); })) {
        Diagnostics::report("AppModel", "the book was not erased");
        return false;
    }
    setState(GlobalState());
    stateStore_->lastSavedAt = commit_->stamp();
    // The undo steps belong to the erased state, and running one could bring deleted data back.
    if (UndoManager* manager = undo_->manager())
        manager->removeAll();
    // The links between things and calendar events are kept outside the state, so emptying the
    // state does not remove them. The copy links are cleared in memory and then saved.
    links_.editBookingLinks([](BookingLinks& links) { links.clear(); });
    links_.copyLinks().clear();
    links_.saveCopyLinks();
    // Waiting copies refer to records that no longer exist.
    copyQueue_.clear();
    // Also schedules the notifications again, and by now the state is empty.
    saveAnnouncedDone({});
    session_->setSelectedTrackerId(std::nullopt);
    session_->setIsAdding(false);
    setErrorMessage(std::nullopt);
    clearToast();
    return true;
}

std::string AppModel::addThing(const NewTracker& thing, const std::optional<Contact>& contact,
                               const std::set<std::string>& groupIds) {
    return things_->addThing(thing, contact, groupIds);
}

void AppModel::commitTracker(const Tracker& tracker, std::optional<CalendarDate> dueDate) {
    things_->commitTracker(tracker, dueDate);
}

void AppModel::deleteThing(const std::string& trackerId) {
    things_->deleteThing(trackerId);
}

// Asks for the opposite of the bookmark's present value. An unknown thing is ignored, and a
// refused action does not mark the thing as followed.
void AppModel::toggleBookmark(const std::string& trackerId) {
    // Keeps the listing alive while the entry pointer, which points into it, is in use.
    const std::shared_ptr<const Listing> current = listing();
    const Entry* entry = current->entry(trackerId);
    if (!entry)
        return;
    if (!performAction(Action::bookmark(!entry->cycle().bookmarked), trackerId, false))
        return;
    session_->markFollowed(trackerId);
}

void AppModel::receive(const GlobalState& incoming) {
    received_->receive(incoming);
}

void AppModel::putBack(const std::set<std::string>& paths, const GlobalState& held) {
    received_->putBack(paths, held);
}

// Loads the content at the first call and again when the profile's country has changed; otherwise
// the cached one is returned. A reload replaces the cached object, so callers should not keep the
// reference beyond their immediate use.
const CountryData& AppModel::content() const {
    const std::optional<std::string> country = state_.readerProfile().country;
    if (!contentCache_ || contentCache_->country != country)
        contentCache_ = services_.content.load(country);
    return *contentCache_;
}

std::optional<std::string> AppModel::countryName() const {
    const std::optional<std::string> country = state_.readerProfile().country;
    if (!country)
        return std::nullopt;
    // The namespace is spelled out because the member function of this name would otherwise hide
    // the free one.
    return norvalle::countryName(*country, services_.texts.phrases().locale());
}

// Empty for a thing that was not made from the catalogue, and also when the present country's
// catalogue has no entry with its id.
std::optional<CatalogEntry> AppModel::catalogEntry(const Tracker& tracker) const {
    if (!tracker.entryId)
        return std::nullopt;
    for (const CatalogEntry& entry : content().catalog)
        if (entry.id == *tracker.entryId)
            return entry;
    return std::nullopt;
}

// Returns the image of the first entry with this id. The result is empty when there is no such
// entry.
std::optional<std::string> AppModel::catalogImage(const std::string& entryId) const {
    for (const CatalogEntry& entry : content().catalog)
        if (entry.id == entryId)
            return entry.image;
    return std::nullopt;
}

} // namespace norvalle
