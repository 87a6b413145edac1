/*
 * Runs one reading as a chain of worker jobs: read() builds the question, ask() sends it, match()
 * sends a second question drawn from the first proposal, and finish() hands the outcome to the
 * caller. The jobs get copies or shared pointers and never touch running_; it is the callbacks
 * that read and change it. Each callback carries the generation it was started under and does
 * nothing once that is no longer the current one.
 */
#include "app/editor/assistant/ThingReader.hpp"

#include "app/editor/assistant/ChatCompletions.hpp"
#include "app/editor/assistant/GenerationSchema.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/cloud/PassCancelled.hpp"

namespace norvalle {

namespace {

// What a call gave: the proposal, or why there is none.
struct CallResult {
    std::optional<ThingProposal> proposal;
    std::string failure;
    bool timedOut = false;
};

// Folds a failed call into a CallResult so that ask() can decide on a retry, including an answer
// that decodeProposal throws on. Cancellation stays an exception, so it never looks like a failure
// worth a retry.
CallResult call(LanguageModel& model, const ModelQuestion& question, std::stop_token stop) {
    try {
        return {ChatCompletions::decodeProposal(model.respond(question, stop)), {}, false};
    } catch (const LanguageModelFailure& failure) {
        return {std::nullopt, failure.what(), failure.timedOut};
    } catch (const PassCancelled&) {
        throw;
    } catch (const std::exception& error) {
        return {std::nullopt, error.what(), false};
    }
}

} // namespace

ThingReader::ThingReader(std::shared_ptr<LanguageModel> model, Clock& clock, QObject* parent)
    : QObject(parent), model_(std::move(model)), clock_(clock) {}

ThingReader::~ThingReader() {
    cancel();
}

void ThingReader::read(ThingAssistant::ReadingInput input, Done done) {
    cancel();
    auto shared = std::make_shared<const ThingAssistant::ReadingInput>(std::move(input));
    // The new generation number makes callbacks of earlier readings stale: with reading 4
    // cancelled and 5 running, a late result of 4 fails isCurrent() and is dropped.
    running_ = Running{++generation_, {}, shared, {}, std::move(done)};
    try {
        running_->question = ThingAssistant::readingQuestion(*shared);
    } catch (const ThingAssistant::SchemaFailure& failure) {
        // Told from the event loop, as every outcome is.
        const std::uint64_t generation = generation_;
        const std::string what = failure.what();
        QMetaObject::invokeMethod(
            this,
            [this, generation, what] {
                if (isCurrent(generation)) {
                    fail(what);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    ask();
}

void ThingReader::cancel() {
    retry_.cancel();
    if (running_) {
        running_->stop.request_stop();
        running_.reset();
    }
}

bool ThingReader::isCurrent(std::uint64_t generation) const {
    return running_ && running_->generation == generation;
}

void ThingReader::ask() {
    const std::uint64_t generation = running_->generation;
    workers_.run(
        running_->stop,
        [model = model_, question = running_->question](std::stop_token stop) {
            return call(*model, question, stop);
        },
        [this, generation](WorkOutcome<CallResult> outcome) {
            if (!isCurrent(generation)) {
                return;
            }
            if (!outcome.value) {
                fail("the call stopped");
                return;
            }
            CallResult& result = *outcome.value;
            if (result.proposal) {
                match(std::move(*result.proposal));
            } else if (result.timedOut || running_->retried) {
                fail(result.failure);
            } else {
                // First failure without a timeout: the flag is set before the wait, so a second
                // failure takes the branch above and ends the reading.
                running_->retried = true;
                retry_ = clock_.startTimerAfter(retryDelay, [this, generation] {
                    if (isCurrent(generation)) {
                        ask();
                    }
                });
            }
        });
}

void ThingReader::match(ThingProposal proposal) {
    const std::uint64_t generation = running_->generation;
    workers_.run(
        running_->stop,
        [model = model_, input = running_->input, proposal](std::stop_token stop) {
            const std::optional<ModelQuestion> question =
                ThingAssistant::matchingQuestion(*input, proposal);
            if (!question) {
                return proposal;
            }
            // Matching is optional: if this call fails for a reason other than cancellation, the
            // unmatched proposal is still delivered, with no retry and no diagnostic.
            const CallResult result = call(*model, *question, stop);
            return result.proposal ? ThingAssistant::withMatch(proposal, *result.proposal)
                                   : proposal;
        },
        [this, generation](WorkOutcome<ThingProposal> outcome) {
            if (isCurrent(generation)) {
                outcome.value ? finish(std::move(outcome.value)) : fail("the matching stopped");
            }
        });
}

void ThingReader::fail(const std::string& what) {
    Diagnostics::report("ThingAssistant", what);
    finish(std::nullopt);
}

void ThingReader::finish(std::optional<ThingProposal> proposal) {
    // The callback is moved out and running_ cleared before the call, so it may start another
    // read() without having the new state wiped here, and isReading() is already false by then.
    Done done = std::move(running_->done);
    running_.reset();
    done(std::move(proposal));
}

} // namespace norvalle
