// Reading and writing the calendar copy queue: the book's device entries, and the user
// defaults of an older version.
#include "app/model/state/StoredCopyQueue.hpp"

#include "app/model/state/DefaultsJSON.hpp"
#include "app/services/NewUuid.hpp"
#include "core/base/Diagnostics.hpp"

namespace norvalle {
namespace {

constexpr std::string_view queueComponent = "CopyQueue";
const std::string setAsideKey = "agenda.pendingCopies.setAside";

std::optional<std::string> textMember(const JSONValue& object, std::string_view name) {
    const JSONValue* member = object.find(name);
    // A missing member, one of another type and an empty text all count as absent.
    if (!member || !member->isString() || member->asString().empty())
        return std::nullopt;
    return member->asString();
}

// The entry a stored member gives; none when it does not read. An older version's entry,
// the calendar alone, gets a UID.
std::optional<QueuedCopy> entryOf(const JSONValue& member, bool& givenUid) {
    if (member.isString() && !member.asString().empty()) {
        // Only ever set to true, so one flag can be shared over many members and tells whether any
        // of them was given a UID.
        givenUid = true;
        // The UID is new on each call: unless the caller stores it, the next read of the same
        // member yields a different one.
        return QueuedCopy{member.asString(), newUuid()};
    }
    if (!member.isObject())
        return std::nullopt;
    auto calendarId = textMember(member, "calendarId");
    auto uid = textMember(member, "uid");
    if (!calendarId || !uid)
        return std::nullopt;
    return QueuedCopy{std::move(*calendarId), std::move(*uid)};
}

// Keeps what does not read beside the queue, added to what was set aside before.
void setAside(UserDefaults& defaults, const std::string& name, JSONValue value) {
    // Starts from what is already set aside, so that earlier members are kept beside the new one.
    JSONValue kept = defaults.value(setAsideKey).value_or(JSONValue::object());
    if (!kept.isObject())
        kept = JSONValue::object();
    kept.set(name, std::move(value));
    defaults.setValue(setAsideKey, std::move(kept));
}

} // namespace

const std::string StoredCopyQueue::key = "agenda.pendingCopies";

namespace {
const std::string entryPrefix = "calendarWrite/";
} // namespace

std::string StoredCopyQueue::entryKey(const std::string& eventId) {
    return entryPrefix + eventId;
}

std::string StoredCopyQueue::encode(const QueuedCopy& entry) {
    JSONValue member = JSONValue::object();
    // These member names must match the ones entryOf() looks up, or the entry will not read back.
    member.set("calendarId", entry.calendarId);
    member.set("uid", entry.uid);
    return member.canonicalText();
}

std::map<std::string, QueuedCopy> StoredCopyQueue::readEntries(const DeviceEntries& entries) {
    std::map<std::string, QueuedCopy> queue;
    // Keys sharing the prefix stand together in key order, so the walk starts at the first of them
    // and stops at the first key without it. "calendarWrite/e1" yields the event id "e1".
    for (auto entry = entries.lower_bound(entryPrefix);
         entry != entries.end() && entry->first.starts_with(entryPrefix); ++entry) {
        const std::string eventId = entry->first.substr(entryPrefix.size());
        std::optional<QueuedCopy> read;
        // Text that does not parse throws and leaves `read` empty, the same outcome as a member of
        // the wrong shape.
        try {
            bool givenUid = false;
            read = entryOf(JSONValue::parse(entry->second), givenUid);
            // The calendar-alone form is refused here: this function writes nothing back, so its
            // UID would differ at every read.
            if (givenUid)
                read.reset();
        } catch (const std::exception&) {
        }
        if (read)
            queue.emplace(eventId, std::move(*read));
        else
            Diagnostics::report(queueComponent, "the entry of " + eventId +
                                                    " in the book does not read and is kept "
                                                    "as it is");
    }
    return queue;
}

void StoredCopyQueue::forget(UserDefaults& defaults) {
    if (defaults.value(key))
        defaults.remove(key);
}

std::map<std::string, QueuedCopy> StoredCopyQueue::read(UserDefaults& defaults) {
    std::map<std::string, QueuedCopy> entries;
    const std::optional<JSONValue> stored = DefaultsJSON::read(defaults, key);
    if (!stored) {
        // No parsed value can mean either that nothing is stored or that it does not read; only a
        // raw value still under the key tells the second case.
        if (auto raw = defaults.value(key)) {
            Diagnostics::report(queueComponent, "\"" + key + "\" does not read, set aside as \"" +
                                                    setAsideKey + "\"");
            // Set aside before the key is removed, so that the value is under one of the two keys
            // throughout.
            setAside(defaults, "", std::move(*raw));
            defaults.remove(key);
        }
        return entries;
    }
    if (!stored->isObject()) {
        Diagnostics::report(queueComponent, "\"" + key + "\" is not an object, set aside as \"" +
                                                setAsideKey + "\"");
        setAside(defaults, "", *stored);
        defaults.remove(key);
        return entries;
    }
    bool changed = false;
    std::size_t unread = 0;
    for (const auto& [eventId, member] : stored->asObject()) {
        // For {"e1":"cal-a","e2":7}, e1 gets a UID and joins the entries, while e2 is set aside
        // and counted. Both set `changed`, and the write below then stores e1 alone.
        if (auto entry = entryOf(member, changed)) {
            entries.emplace(eventId, std::move(*entry));
            continue;
        }
        setAside(defaults, eventId, member);
        ++unread;
        changed = true;
    }
    if (unread > 0)
        Diagnostics::report(queueComponent, std::to_string(unread) + " of the entries of \"" + key +
                                                "\" do not read, set aside as \"" + setAsideKey +
                                                "\"; the others are written");
    // Makes the new UIDs last and takes the members set aside out of the key. When none could be
    // read, write() removes the key altogether.
    if (changed)
        write(defaults, entries);
    return entries;
}

void StoredCopyQueue::write(UserDefaults& defaults,
                            const std::map<std::string, QueuedCopy>& entries) {
    if (entries.empty()) {
        if (defaults.value(key))
            defaults.remove(key);
        return;
    }
    // Each member has the same two names that encode() writes, so entryOf() reads both forms.
    DefaultsJSON::store(defaults, key, queueComponent, [&] {
        JSONValue object = JSONValue::object();
        for (const auto& [eventId, entry] : entries) {
            JSONValue member = JSONValue::object();
            member.set("calendarId", entry.calendarId);
            member.set("uid", entry.uid);
            object.set(eventId, std::move(member));
        }
        return object;
    });
}

} // namespace norvalle
