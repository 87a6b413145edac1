// Reading, migrating and saving the booking and copy links.
#include "app/model/state/AgendaLinks.hpp"

#include "app/model/state/DefaultsJSON.hpp"
#include "core/base/CoreError.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/bookings/CopyPassJSON.hpp"
#include "core/bookings/TextMapJSON.hpp"

namespace norvalle {
namespace {

constexpr std::string_view component = "AgendaLinks";
const std::string bookingKey = "agenda.bookingLinks";
const std::string copyKey = "agenda.copyLinks";
const std::string olderBookingKey = "agenda.bookingEventIds";
const std::string copyLinkPrefix = "copyLink/";

// The entries of a stored object that read as T; each one that does not is skipped
// with a diagnostic line naming the key and the entry.
template <class T>
std::map<std::string, T> readableEntries(const JSONValue& object, const std::string& key) {
    // Only decoding and core errors are caught for each entry; any other exception leaves the
    // function and ends the whole read. Decoding comes before the insertion, so a failed entry
    // leaves nothing behind in the map.
    std::map<std::string, T> entries;
    for (const auto& [name, member] : object.asObject()) {
        std::string reason;
        try {
            entries.emplace(name, member.template decoded<T>());
            continue;
        } catch (const JSONDecodingError& failure) {
            reason = failure.what();
        } catch (const CoreError& failure) {
            reason = failure.what();
        }
        Diagnostics::report(component, "the entry \"" + name + "\" of \"" + key +
                                           "\" does not read and is skipped (" + reason + ")");
    }
    return entries;
}

// The stored object under key; none, with a diagnostic line when something else is
// stored there.
std::optional<JSONValue> storedObject(const UserDefaults& defaults, const std::string& key) {
    auto stored = DefaultsJSON::read(defaults, key);
    if (stored && stored->isObject())
        return stored;
    // Tells a missing key from an unusable value: nothing stored gives none silently, while a
    // stored array, for example, gives none with a diagnostic line.
    if (defaults.value(key))
        Diagnostics::report(component, "\"" + key + "\" does not read as links and is not used");
    return std::nullopt;
}

} // namespace

// Building the object can already change the defaults, since loadBookingLinks may remove the older
// key. The copy links stay empty until adoptCopyLinks is called.
AgendaLinks::AgendaLinks(UserDefaults& defaults, DeviceEntryStage& stage)
    : defaults_(defaults), stage_(stage), bookingLinks_(loadBookingLinks(defaults)) {}

BookingLinks AgendaLinks::loadBookingLinks(UserDefaults& defaults) {
    // Even an empty object counts as stored, and the older key is then neither read nor removed.
    if (auto stored = storedObject(defaults, bookingKey))
        return readableEntries<BookingLink>(*stored, bookingKey);
    auto older = defaults.textMap(olderBookingKey).value_or(std::map<std::string, std::string>{});
    defaults.remove(olderBookingKey);
    BookingLinks links;
    // The older format knew only the event's identifier, so the other fields of the link start out
    // empty.
    for (auto& [occurrenceId, eventId] : older)
        links.emplace(occurrenceId, BookingLink{eventId, {}, {}, {}});
    return links;
}

CopyPass::Links AgendaLinks::loadCopyLinks(const UserDefaults& defaults) {
    if (auto stored = storedObject(defaults, copyKey))
        return readableEntries<CopyPass::Link>(*stored, copyKey);
    return {};
}

void AgendaLinks::forgetOlderCopyLinks(UserDefaults& defaults) {
    if (defaults.value(copyKey))
        defaults.remove(copyKey);
}

std::string AgendaLinks::copyLinkKey(const std::string& eventId) {
    return copyLinkPrefix + eventId;
}

CopyPass::Links AgendaLinks::readCopyLinks(const DeviceEntries& entries) {
    CopyPass::Links links;
    // The entries are sorted by key, so those with the prefix stand side by side: the scan starts
    // at the first possible one and stops at the first key without it. "copyLink/event-1" yields
    // "event-1".
    for (auto entry = entries.lower_bound(copyLinkPrefix);
         entry != entries.end() && entry->first.starts_with(copyLinkPrefix); ++entry) {
        const std::string eventId = entry->first.substr(copyLinkPrefix.size());
        try {
            links.emplace(eventId, JSONValue::parse(entry->second).decoded<CopyPass::Link>());
        } catch (const std::exception& failure) {
            // The entry is missing from the result, so once that is adopted it is missing from
            // storedCopyLinks_ too, and stageCopyLinks does not take it for a deleted link and
            // remove it from the book.
            Diagnostics::report(component, "the copy link of " + eventId +
                                               " in the book does not read and is kept as it "
                                               "is (" +
                                               failure.what() + ")");
        }
    }
    return links;
}

void AgendaLinks::adoptCopyLinks(CopyPass::Links links) {
    // Both maps start out equal, so the next save stages only what changed since. The revision is
    // raised and the listener called at once, even while a save batch lives.
    storedCopyLinks_ = links;
    copyLinks_ = std::move(links);
    ++revision_;
    if (saved_)
        saved_();
}

// Compares the links held with those last stored or staged. With a and b held, and an equal a and
// a c stored, b is set, c is removed and a is not touched.
void AgendaLinks::stageCopyLinks() {
    for (const auto& [eventId, link] : copyLinks_) {
        auto stored = storedCopyLinks_.find(eventId);
        if (stored != storedCopyLinks_.end() && stored->second == link)
            continue;
        try {
            stage_.set(copyLinkKey(eventId), JSONValue::encoding(link).canonicalText());
        } catch (const std::exception& failure) {
            Diagnostics::report(component, "the copy link of " + eventId + " is not saved (" +
                                               failure.what() + ")");
        }
    }
    for (const auto& [eventId, link] : storedCopyLinks_)
        if (!copyLinks_.contains(eventId))
            stage_.remove(copyLinkKey(eventId));
    storedCopyLinks_ = copyLinks_;
}

void AgendaLinks::saveBookingLinks() {
    if (batches_ > 0)
        bookingWaits_ = true;
    else
        store(true, false);
}

void AgendaLinks::saveCopyLinks() {
    if (batches_ > 0)
        copyWaits_ = true;
    else
        store(false, true);
}

void AgendaLinks::afterStored(std::function<void()> then) {
    if (batches_ > 0)
        afterStored_.push_back(std::move(then));
    else
        then();
}

// Batches nest, and only the end of the outermost one stores anything. This runs in the destructor
// of SaveBatch, so an exception leaving it would end the program: the functions given to
// afterStored must not throw here.
void AgendaLinks::endBatch() {
    if (--batches_ > 0)
        return;
    // The marks are cleared before store runs, so a save made by the listener inside it is not
    // mixed up with the one under way.
    if (bookingWaits_ || copyWaits_)
        store(std::exchange(bookingWaits_, false), std::exchange(copyWaits_, false));
    // Runs after the store, in the order the functions were added. The list is emptied first, so a
    // function that opens a batch and adds to it does not change the list being walked.
    for (auto& then : std::exchange(afterStored_, {}))
        then();
}

void AgendaLinks::store(bool booking, bool copy) {
    ++revision_;
    std::vector<std::pair<std::string, JSONValue>> values;
    // A map that cannot be encoded is left out of the write, which is what keeps its stored value.
    auto add = [&](const std::string& key, const auto& links) {
        if (auto encoded =
                DefaultsJSON::encoded(key, component, [&] { return textMapJSON::write(links); }))
            values.emplace_back(key, std::move(*encoded));
    };
    if (booking)
        add(bookingKey, bookingLinks_);
    if (copy)
        stageCopyLinks();
    // Copy links go to the stage and not to the defaults, so a save of these alone leaves nothing
    // to write here.
    if (!values.empty())
        defaults_.setValues(std::move(values));
    // Comes last, so the listener finds the new revision and the values already handed over.
    if (saved_)
        saved_();
}

} // namespace norvalle
