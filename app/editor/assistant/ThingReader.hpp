#pragma once

// Runs readings of typed sentences: the model is asked off the interface thread, and
// the outcome comes back on it. A failed call is asked once more after a second; a call
// past its time is not. Only the latest reading delivers: starting another, cancelling
// or destroying the reader stops the transfer under way, and nothing of an earlier
// reading arrives afterwards.

#include "app/clock/Clock.hpp"
#include "app/editor/assistant/LanguageModel.hpp"
#include "app/editor/assistant/ReadingQuestions.hpp"
#include "app/sync/Workers.hpp"
#include "core/planners/ThingProposal.hpp"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace norvalle {

class ThingReader final : public QObject {
public:
    // The proposal, matched to the catalog where that worked; none when the reading
    // failed, after one diagnostic line naming what failed.
    using Done = std::function<void(std::optional<ThingProposal>)>;

    static constexpr std::chrono::seconds retryDelay{1};

    ThingReader(std::shared_ptr<LanguageModel> model, Clock& clock, QObject* parent = nullptr);
    ~ThingReader() override;

    // Starts reading, in place of any reading under way; `done` is called once, from the
    // event loop, unless the reading is cancelled first.
    void read(ThingAssistant::ReadingInput input, Done done);
    // Stops the reading under way; its `done` is never called.
    void cancel();
    bool isReading() const { return running_.has_value(); }

private:
    struct Running {
        std::uint64_t generation;
        std::stop_source stop;
        std::shared_ptr<const ThingAssistant::ReadingInput> input;
        ModelQuestion question;
        Done done;
        bool retried = false;
    };

    void ask();
    void match(ThingProposal proposal);
    void fail(const std::string& what);
    void finish(std::optional<ThingProposal> proposal);
    bool isCurrent(std::uint64_t generation) const;

    std::shared_ptr<LanguageModel> model_;
    Clock& clock_;
    std::optional<Running> running_;
    std::uint64_t generation_ = 0;
    Timer retry_;
    // Last, so that its jobs stop before the rest goes.
    Workers workers_{*this};
};

} // namespace norvalle
