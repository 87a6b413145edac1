// The book's device entries: the calendar writes queued and the copy links, staged as the
// model changes them and handed to the book with the change that makes them, or alone at
// the end of the event-loop turn; taken from the book as it loads.
#include "app/model/AppModel.hpp"

namespace norvalle {

void AppModel::followDeviceEntries() {
    bookHeld_ = std::make_unique<BookHeld>(stateStore_->database);
    deviceStage_.setOnStaged([this] {
        if (std::exchange(isDeviceStageHanded_, true))
            return;
        // A commit in the same turn takes them into its own transaction first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                isDeviceStageHanded_ = false;
                handDeviceEntriesToBook();
            },
            Qt::QueuedConnection);
    });
}

void AppModel::handDeviceEntriesToBook() {
    if (!deviceStage_.isEmpty())
        stateStore_->database.saveDevice(deviceStage_.take());
}

void AppModel::adoptDeviceEntries() {
    const DeviceEntries entries =
        stateStore_->database.sync([](BookDatabase& book) { return book.deviceEntries(); });
    UserDefaults& defaults = services_.defaults;
    const bool keptOlder =
        defaults.value(StoredCopyQueue::key) || defaults.value("agenda.copyLinks");
    links_.adoptCopyLinks(AgendaLinks::readCopyLinks(entries));
    std::map<std::string, QueuedCopy> queued = StoredCopyQueue::readEntries(entries);
    if (!keptOlder) {
        copyQueue_.adopt(queued, links_.copyLinks());
        return;
    }
    // What an older version kept in the defaults moves into the book, once; what the book
    // holds already wins.
    bool movedLinks = false;
    for (auto& [eventId, link] : AgendaLinks::loadCopyLinks(defaults))
        movedLinks = links_.copyLinks().emplace(eventId, std::move(link)).second || movedLinks;
    if (movedLinks)
        links_.saveCopyLinks();
    std::map<std::string, std::string> moved;
    for (auto& [eventId, entry] : StoredCopyQueue::read(defaults))
        if (queued.emplace(eventId, entry).second)
            moved.emplace(eventId, entry.calendarId);
    copyQueue_.adopt(queued, links_.copyLinks());
    for (const auto& [eventId, calendarId] : moved)
        if (copyQueue_.waiting().contains(eventId))
            copyQueue_.add({eventId}, calendarId);
    handDeviceEntriesToBook();
    bookHeld_->then([&defaults] {
        StoredCopyQueue::forget(defaults);
        AgendaLinks::forgetOlderCopyLinks(defaults);
    });
}

} // namespace norvalle
