#pragma once

// Jobs run off the interface thread with a stop token, on threads the owner keeps, and
// their outcomes handed back to the thread of an owning QObject.

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>

namespace norvalle {

// What a job gave: its value or the exception it ended with.
template <class T> struct WorkOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};

class Workers {
public:
    explicit Workers(QObject& owner) : owner_(owner) {
        // A job may wait on the network for long: none waits for a thread.
        pool_.setMaxThreadCount(mostThreads);
    }
    // Asks every job still running to stop and waits for it; outcomes not yet handed
    // back are dropped.
    ~Workers() {
        stopAll();
        pool_.waitForDone();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Runs job(stop token) on a thread of the pool, then apply(Outcome) on the owner's
    // thread, from its event loop. The job must not touch the owner. The pool's threads
    // outlive the jobs, so the owner's thread never waits for one to end.
    template <class Job, class Apply> void run(std::stop_source stop, Job job, Apply apply) {
        using Value = std::invoke_result_t<Job, std::stop_token>;
        using Stored = std::conditional_t<std::is_void_v<Value>, std::monostate, Value>;
        const std::uint64_t id = ++lastId_;
        if (stopped_) {
            stop.request_stop();
        }
        jobs_.emplace(id, stop);
        // Shared so that the pool's copyable task can hold a job that cannot be copied.
        auto task = std::make_shared<std::pair<Job, Apply>>(std::move(job), std::move(apply));
        pool_.start([this, id, stop, task] {
            WorkOutcome<Stored> outcome;
            {
                // What the job holds is let go here, before the outcome is handed back.
                Job running = std::move(task->first);
                try {
                    if constexpr (std::is_void_v<Value>) {
                        running(stop.get_token());
                        outcome.value = std::monostate{};
                    } else {
                        outcome.value = running(stop.get_token());
                    }
                } catch (...) {
                    outcome.error = std::current_exception();
                }
            }
            QMetaObject::invokeMethod(
                &owner_,
                [this, id, apply = std::move(task->second),
                 outcome = std::move(outcome)]() mutable {
                    jobs_.erase(id);
                    apply(std::move(outcome));
                },
                Qt::QueuedConnection);
        });
    }

    std::size_t running() const { return jobs_.size(); }

    // Asks every job still running to stop, and every job started from now on too: their
    // outcomes still come back, as a stopped job leaves them.
    void stopAll() {
        stopped_ = true;
        for (auto& [id, stop] : jobs_) {
            stop.request_stop();
        }
    }

private:
    static constexpr int mostThreads = 64;

    QObject& owner_;
    QThreadPool pool_;
    std::map<std::uint64_t, std::stop_source> jobs_;
    std::uint64_t lastId_ = 0;
    bool stopped_ = false;
};

} // namespace norvalle
