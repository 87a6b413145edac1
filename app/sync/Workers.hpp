#pragma once

// Jobs run off the interface thread, each on its own thread with a stop token, and
// their outcomes handed back to the thread of an owning QObject.

#include <QMetaObject>
#include <QObject>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <stop_token>
#include <thread>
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
    explicit Workers(QObject& owner) : owner_(owner) {}
    // Asks every job still running to stop and waits for it; outcomes not yet handed
    // back are dropped.
    ~Workers() {
        for (auto& [id, job] : jobs_) {
            job.stop.request_stop();
        }
        jobs_.clear();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Runs job(stop token) on a new thread, then apply(Outcome) on the owner's thread,
    // from its event loop. The job must not touch the owner.
    template <class Job, class Apply> void run(std::stop_source stop, Job job, Apply apply) {
        using Value = std::invoke_result_t<Job, std::stop_token>;
        using Stored = std::conditional_t<std::is_void_v<Value>, std::monostate, Value>;
        const std::uint64_t id = ++lastId_;
        Running& running = jobs_[id];
        running.stop = stop;
        running.thread = std::jthread(
            [this, id, stop, job = std::move(job), apply = std::move(apply)]() mutable {
                WorkOutcome<Stored> outcome;
                try {
                    if constexpr (std::is_void_v<Value>) {
                        job(stop.get_token());
                        outcome.value = std::monostate{};
                    } else {
                        outcome.value = job(stop.get_token());
                    }
                } catch (...) {
                    outcome.error = std::current_exception();
                }
                QMetaObject::invokeMethod(
                    &owner_,
                    [this, id, apply = std::move(apply), outcome = std::move(outcome)]() mutable {
                        finish(id);
                        apply(std::move(outcome));
                    },
                    Qt::QueuedConnection);
            });
    }

    std::size_t running() const { return jobs_.size(); }

private:
    struct Running {
        std::stop_source stop;
        std::jthread thread;
    };

    void finish(std::uint64_t id) {
        auto found = jobs_.find(id);
        if (found != jobs_.end()) {
            found->second.thread.join();
            jobs_.erase(found);
        }
    }

    QObject& owner_;
    std::map<std::uint64_t, Running> jobs_;
    std::uint64_t lastId_ = 0;
};

} // namespace norvalle
