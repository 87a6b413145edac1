/*
 * Checks at the start, on each activation and after each use of the switch whether the presence
 * report is due, and sends it from a worker. Every trigger ends in tryReport(), which rebuilds the
 * state from the user defaults and asks Presence::decide(). The counter and the day are stored
 * only after a successful report, so a failed one leaves the stored day as it was, and sending_
 * keeps a second request from starting meanwhile.
 */
#include "app/sync/PresenceReporter.hpp"

#include "app/services/NewUuid.hpp"
#include "core/cloud/CloudClient.hpp"

#include <QPointer>

namespace norvalle {
namespace {

constexpr const char* enabledKey = "presence.enabled";
constexpr const char* counterKey = "presence.counter";
constexpr const char* sinceKey = "presence.since";
constexpr const char* sentDayKey = "presence.sentDay";

std::string newCounter() {
    return newUuid(UuidCase::lower);
}

} // namespace

// services_ is declared before isEnabled_, so it is ready to be read here. A missing value counts
// as enabled.
PresenceReporter::PresenceReporter(PresenceServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)),
      isEnabled_(services_.defaults.boolean(enabledKey).value_or(true)) {}

void PresenceReporter::start() {
    QPointer<PresenceReporter> self(this);
    services_.activation.onEveryActivation([self] {
        if (self) {
            self->tryReport();
        }
    });
    tryReport();
}

void PresenceReporter::setEnabled(bool enabled) {
    const bool changed = enabled != isEnabled_;
    isEnabled_ = enabled;
    if (changed) {
        emit isEnabledChanged();
    }
    services_.defaults.setBoolean(enabledKey, enabled);
    tryReport();
}

Presence::State PresenceReporter::state() const {
    const UserDefaults& defaults = services_.defaults;
    return Presence::State{defaults.string(counterKey), defaults.date(sinceKey),
                           defaults.date(sentDayKey), isEnabled_};
}

void PresenceReporter::tryReport() {
    const CalendarDate today = services_.today();
    const Presence::State stored = state();
    const Presence::Decision decision = Presence::decide(stored, today);
    // Comes before the sending_ check, so the counter can be forgotten even while a report is in
    // flight.
    if (decision.forget) {
        services_.defaults.remove(counterKey);
        services_.defaults.remove(sinceKey);
    }
    if (!decision.send || sending_) {
        return;
    }
    // A new counter is not stored yet; if the report fails, a later renewal makes another.
    const PresenceReport report{decision.renew ? newCounter() : stored.counter.value_or(""),
                                "linux", services_.version, decision.fresh};
    sending_ = true;
    // Given up when the reporter ends with the program.
    std::stop_source stop;
    workers_.run(
        stop,
        [client = CloudClient(
             services_.baseURL, std::nullopt, std::nullopt,
             std::make_shared<StopBoundTransport>(services_.transport, stop.get_token())),
         report](std::stop_token) { client.reportPresence(report); },
        [this, today, report, renew = decision.renew](WorkOutcome<std::monostate> outcome) {
            sending_ = false;
            // When the switch went off meanwhile, the answer must not bring back a counter that
            // was forgotten.
            if (outcome.error || !isEnabled_) {
                return;
            }
            if (renew) {
                services_.defaults.setString(counterKey, report.counter);
                services_.defaults.setString(sinceKey, today.description());
            }
            // `today` was taken when the report was built: one begun on 31 March and answered
            // after midnight counts for 31 March.
            services_.defaults.setString(sentDayKey, today.description());
        });
}

} // namespace norvalle
