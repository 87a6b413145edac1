#pragma once

// The anonymous once-a-day presence count: a random counter for this installation,
// renewed every 13 months, sent without the account's token.

#include "app/network/StoppableTransport.hpp"
#include "app/storage/UserDefaults.hpp"
#include "app/sync/SyncPlatform.hpp"
#include "app/sync/Workers.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/cloud/Presence.hpp"

#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace norvalle {

// What the model needs of the reporter; the model's tests use a fake.
class PresenceReporting {
public:
    virtual ~PresenceReporting() = default;
    // Tries a report at once and on every activation. Called once.
    virtual void start() = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

struct PresenceServices {
    UserDefaults& defaults;
    ActivationNotices& activation;
    std::shared_ptr<StoppableTransport> transport;
    // "https://" and the api host.
    std::string baseURL;
    // The application's version as sent.
    std::string version;
    // The device's civil day now.
    std::function<CalendarDate()> today;
};

// Lives on the interface thread; the request runs on a worker.
class PresenceReporter final : public QObject, public PresenceReporting {
    Q_OBJECT

public:
    explicit PresenceReporter(PresenceServices services, QObject* parent = nullptr);

    void start() override;
    bool isEnabled() const override { return isEnabled_; }
    // Stores the switch (also an equal value) and tries a report.
    void setEnabled(bool enabled) override;
    bool isSending() const { return sending_; }
    // Reports when today's report is due and none is in flight.
    void tryReport();

    // The stored state as the rule reads it.
    Presence::State state() const;

signals:
    void isEnabledChanged();

private:
    PresenceServices services_;
    Workers workers_{*this};
    bool isEnabled_ = true;
    bool sending_ = false;
};

} // namespace norvalle
