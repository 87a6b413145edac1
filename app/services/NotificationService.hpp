#pragma once

#include "app/services/NotificationCenter.hpp"
#include "app/services/NotificationText.hpp"
#include "core/planners/NotificationRequest.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

namespace norvalle {

// The application's one gateway to local notifications: keeps the authorisation,
// brings the pending notifications in line with the planned requests (replacing only
// what changed), shows notifications while the application is in front and hands a
// click on one to its owner. Used on one thread only.
class NotificationService : private NotificationCenterDelegate {
public:
    using Authorization = NotificationAuthorization;
    enum class Action { done, chooseDay, book };
    using Kind = NotificationPlanner::Kind;
    using Renderer = std::function<NotificationText(const NotificationPlanner::Request&)>;
    using OpenHandler =
        std::function<void(const std::vector<std::string>& trackerIds, std::optional<Kind> kind)>;
    using ActionHandler = std::function<void(
        Action action, const std::vector<std::string>& trackerIds, std::optional<Kind> kind)>;

    explicit NotificationService(std::shared_ptr<NotificationCenter> center);
    ~NotificationService() override;
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    NotificationCenter& center() { return *center_; }
    Authorization authorization() const { return authorization_; }
    // "<identifier> <fire time>" of every pending request, sorted.
    const std::vector<std::string>& scheduledKeys() const { return scheduledKeys_; }

    OpenHandler onOpen;
    ActionHandler onAction;

    Authorization refreshAuthorization();
    // Reads the authorisation again without waiting for the notification server: keeps
    // it and hands it to `done` when the centre answers, which may be on a later turn of
    // the event loop. Neither happens once the service is gone.
    void checkAuthorization(std::function<void(Authorization)> done);

    // Makes `requests` the pending notifications: removes those no longer planned
    // first, then adds each new or changed one in order. `render` is called once per
    // request, in order. A stop request ends the pass before the next request.
    void schedule(const std::vector<NotificationPlanner::Request>& requests, const Renderer& render,
                  std::stop_token stop = {});
    void reloadScheduledKeys();

    // The day of the appointment a request reminds of; none for other requests.
    static std::optional<CalendarDate>
    appointmentDayOf(const NotificationPlanner::Request& request);
    // The request for the day before an appointment as it reads on the day itself; none
    // for other requests.
    static std::optional<NotificationPlanner::Request>
    onTheDay(const NotificationPlanner::Request& request);

    // The notification that stands for a planned request with its texts.
    static PendingNotification pendingNotification(const NotificationPlanner::Request& request,
                                                   const NotificationText& text);

private:
    // A fingerprint with what it was made from.
    struct Fingerprinted {
        NotificationPlanner::Request request;
        NotificationText text;
        std::string fingerprint;
    };
    using Fingerprints = std::unordered_map<std::string, Fingerprinted>;

    // The fingerprint of a request with its texts, kept in `made`: the one of the last
    // pass when neither changed, so that a request planned again is not hashed again.
    const std::string& madeFingerprint(const NotificationPlanner::Request& request,
                                       NotificationText text, Fingerprints& made);
    static PendingNotification pendingNotification(const NotificationPlanner::Request& request,
                                                   const NotificationText& text,
                                                   std::string fingerprint);
    NotificationPresentation willPresent(const PendingNotification& notification) override;
    void didReceive(const NotificationResponse& response) override;

    std::shared_ptr<NotificationCenter> center_;
    Authorization authorization_ = Authorization::notDetermined;
    std::vector<std::string> scheduledKeys_;
    // Those of the requests of the last pass, by identifier.
    Fingerprints fingerprints_;
    // Watched by the answers of the centre, which may outlive the service.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace norvalle

template <> struct norvalle::RawValues<norvalle::NotificationService::Action> {
    static constexpr std::string_view name = "Action";
    static constexpr std::array<std::string_view, 3> texts = {"done", "chooseDay", "book"};
};
