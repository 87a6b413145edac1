/*
 * Compares what the notification centre holds with what is planned, by a fingerprint carried in
 * each notification's userInfo. schedule() reads the pending fingerprints, withdraws unplanned
 * identifiers, then renders each request and adds it unless its fingerprint is already pending.
 * madeFingerprint() keeps the requests, texts and fingerprints of the last pass in fingerprints_,
 * so that unchanged ones skip the hash. In the other direction, didReceive() reads the tracker ids
 * and kind back out of userInfo and passes them to onOpen or onAction. The service is the centre's
 * delegate from its construction to its destruction.
 */
#include "app/services/NotificationService.hpp"

#include "app/services/LateNotifications.hpp"
#include "app/services/NotificationFingerprint.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace norvalle {
namespace {

using NotificationPlanner::Kind;

const char* const fingerprintKey = "fingerprint";
const char* const trackerIdsKey = "trackerIds";
const char* const kindKey = "kind";

// None when the entry is missing or not a text; that never equals a computed fingerprint, so
// schedule() adds such a notification anew if it is still planned.
std::optional<std::string> fingerprintOf(const PendingNotification& notification) {
    const auto* value = notification.userInfo.find(fingerprintKey);
    if (value && value->isString())
        return value->asString();
    return std::nullopt;
}

// Empty unless the value is a list of texts only.
std::vector<std::string> trackerIdsOf(const JSONValue& userInfo) {
    const auto* value = userInfo.find(trackerIdsKey);
    if (!value || !value->isArray())
        return {};
    std::vector<std::string> trackerIds;
    for (const auto& element : value->asArray()) {
        if (!element.isString())
            return {};
        trackerIds.push_back(element.asString());
    }
    return trackerIds;
}

std::optional<Kind> kindOf(const JSONValue& userInfo) {
    const auto* value = userInfo.find(kindKey);
    if (!value || !value->isString())
        return std::nullopt;
    return fromRawValue<Kind>(value->asString());
}

} // namespace

NotificationService::NotificationService(std::shared_ptr<NotificationCenter> center)
    : center_(std::move(center)) {
    center_->setDelegate(this);
}

NotificationService::~NotificationService() {
    // The centre is shared and may live on, and it holds only a plain pointer to this service.
    center_->setDelegate(nullptr);
}

NotificationService::Authorization NotificationService::refreshAuthorization() {
    authorization_ = center_->authorizationStatus();
    return authorization_;
}

void NotificationService::checkAuthorization(std::function<void(Authorization)> done) {
    center_->checkAuthorization([this, alive = std::weak_ptr<const bool>(alive_),
                                 done = std::move(done)](Authorization authorization) {
        // alive_ goes with the service, so an expired pointer means `this` is gone; the test must
        // come before any member is touched.
        if (alive.expired())
            return;
        authorization_ = authorization;
        done(authorization);
    });
}

PendingNotification
NotificationService::pendingNotification(const NotificationPlanner::Request& request,
                                         const NotificationText& text) {
    return pendingNotification(request, text, notificationFingerprint(request, text));
}

PendingNotification
NotificationService::pendingNotification(const NotificationPlanner::Request& request,
                                         const NotificationText& text, std::string fingerprint) {
    PendingNotification notification;
    // The request's key is the identifier, which is how schedule() matches planned requests with
    // pending ones and how an add replaces the earlier version.
    notification.identifier = request.key;
    notification.title = text.title.value_or("");
    notification.body = text.body;
    notification.sound = true;
    notification.threadIdentifier = request.profileId.value_or("all");
    JSONValue::Array trackerIds(request.trackerIds.begin(), request.trackerIds.end());
    notification.userInfo = JSONObject{
        {fingerprintKey, JSONValue(std::move(fingerprint))},
        {trackerIdsKey, JSONValue(std::move(trackerIds))},
        {kindKey, JSONValue(rawValue(request.kind))},
    };
    notification.fireAt = request.fireAt;
    if (auto day = appointmentDayOf(request))
        notification.userInfo.set(lateAppointmentDayKey, JSONValue(day->description()));
    return notification;
}

// A day-before request fires one day early, so one that fires on 31 March reminds of 1 April. A
// week-before request takes the day from its message instead, and has none when the message
// carries no date.
std::optional<CalendarDate>
NotificationService::appointmentDayOf(const NotificationPlanner::Request& request) {
    const auto& key = request.message.key;
    if (key == "notif.appointment.dayBefore" || key == "notif.appointment.dayBeforeDay")
        return request.fireAt.date.addingDays(1);
    if (key == "notif.appointment.weekBefore" || key == "notif.appointment.weekBeforeDay")
        return request.message.date();
    return std::nullopt;
}

std::optional<NotificationPlanner::Request>
NotificationService::onTheDay(const NotificationPlanner::Request& request) {
    const auto& key = request.message.key;
    if (key != "notif.appointment.dayBefore" && key != "notif.appointment.dayBeforeDay")
        return std::nullopt;
    // Only the message key changes; the parameters stay, so the same title and time are put into
    // the wording for today.
    auto sameDay = request;
    sameDay.message.key = key == "notif.appointment.dayBefore" ? "notif.appointment.today"
                                                               : "notif.appointment.todayDay";
    return sameDay;
}

void NotificationService::schedule(const std::vector<NotificationPlanner::Request>& requests,
                                   const Renderer& render, std::stop_token stop) {
    // Identifier to fingerprint; of two pending with one identifier, the first.
    std::unordered_map<std::string, std::optional<std::string>> pending;
    center_->forEachPending([&pending](const PendingNotification& notification) {
        pending.emplace(notification.identifier, fingerprintOf(notification));
    });

    // The views point into the keys of `requests`, which outlives this set.
    std::unordered_set<std::string_view> planned;
    for (const auto& request : requests)
        planned.insert(request.key);
    std::vector<std::string> withdrawn;
    for (const auto& [identifier, fingerprint] : pending) {
        if (!planned.contains(identifier))
            withdrawn.push_back(identifier);
    }
    // An unordered map has no fixed order; sorting makes the removal order depend on the
    // identifiers alone.
    std::sort(withdrawn.begin(), withdrawn.end());
    center_->removePending(withdrawn);

    Fingerprints made;
    for (const auto& request : requests) {
        // Requests already added stay added. Those not reached keep whatever is pending for them,
        // lose their remembered fingerprint and are hashed again at the next pass, and
        // scheduledKeys_ stays as it was.
        if (stop.stop_requested())
            break;
        NotificationText text = render(request);
        // The text is moved away here, so it is read back from `made` below. The reference holds
        // because inserting into an unordered map does not move its elements.
        const std::string& fingerprint = madeFingerprint(request, std::move(text), made);
        auto known = pending.find(request.key);
        // A request whose title changed has another fingerprint and goes on to replace the pending
        // one; an identical one stops here and is left untouched.
        if (known != pending.end() && known->second == fingerprint)
            continue;
        auto notification = pendingNotification(request, made.at(request.key).text, fingerprint);
        // What it says if it comes on the appointment's own day (the computer slept).
        if (auto sameDay = onTheDay(request))
            notification.userInfo.set(lateOnTheDayBodyKey, JSONValue(render(*sameDay).body));
        // A failed add waits for the next pass.
        center_->add(notification);
    }
    fingerprints_ = std::move(made);
    if (!stop.stop_requested())
        reloadScheduledKeys();
}

const std::string& NotificationService::madeFingerprint(const NotificationPlanner::Request& request,
                                                        NotificationText text, Fingerprints& made) {
    auto last = fingerprints_.find(request.key);
    if (last != fingerprints_.end() && last->second.request == request &&
        last->second.text == text) {
        // Moves the entry over without copying its request and texts. It leaves fingerprints_, so
        // what remains there at the end of the pass is stale and is dropped when schedule()
        // assigns `made`.
        auto node = fingerprints_.extract(last);
        return made.insert_or_assign(request.key, std::move(node.mapped()))
            .first->second.fingerprint;
    }
    std::string fingerprint = notificationFingerprint(request, text);
    return made
        .insert_or_assign(request.key,
                          Fingerprinted{request, std::move(text), std::move(fingerprint)})
        .first->second.fingerprint;
}

void NotificationService::reloadScheduledKeys() {
    std::vector<std::string> keys;
    center_->forEachPending([&keys](const PendingNotification& notification) {
        keys.push_back(notification.identifier + " " + notification.fireAt.description());
    });
    std::sort(keys.begin(), keys.end());
    scheduledKeys_ = std::move(keys);
}

NotificationPresentation NotificationService::willPresent(const PendingNotification&) {
    return {.banner = true, .list = true, .sound = true};
}

void NotificationService::didReceive(const NotificationResponse& response) {
    auto trackerIds = trackerIdsOf(response.notification.userInfo);
    auto kind = kindOf(response.notification.userInfo);
    auto action = fromRawValue<Action>(response.actionIdentifier);
    // A plain click arrives as "default", which is not one of Action's texts, so it opens; "book"
    // becomes Action::book and goes to onAction. A handler that is not set is skipped.
    if (!action) {
        if (onOpen)
            onOpen(trackerIds, kind);
    } else if (onAction) {
        onAction(*action, trackerIds, kind);
    }
}

} // namespace norvalle
