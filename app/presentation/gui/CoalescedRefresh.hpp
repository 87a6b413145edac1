#pragma once

#include <QObject>
#include <functional>

// One refresh for any number of change signals: however many fire during a turn of the
// event loop, the view refreshes once, on the next turn.
namespace norvalle {

class CoalescedRefresh final : public QObject {
public:
    // A child of `owner`: a refresh still due when the owner is destroyed never runs.
    CoalescedRefresh(QObject& owner, std::function<void()> refresh);

    // Each emission of `signal` asks for the refresh.
    template <class Sender, class Signal> void follow(const Sender& sender, Signal signal) {
        connect(&sender, signal, this, &CoalescedRefresh::request);
    }
    // Asks for the refresh on the next turn of the event loop, once.
    void request();
    bool isDue() const { return due_; }
    // Runs a refresh that is due now; the turn it was asked for then has nothing to do.
    void runIfDue();

private:
    void run();

    std::function<void()> refresh_;
    bool due_ = false;
};

} // namespace norvalle
