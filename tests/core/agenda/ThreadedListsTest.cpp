// The listing that makes each thing's input as it comes to it, on several threads,
// against the listing of all inputs made beforehand, on one.
#include "core/agenda/Lists.hpp"
#include "core/base/ChunkedWork.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace norvalle {
namespace {

using namespace engineFixtures;
using Engine::ListingThreads;

const char* const threadsToday = "2025-03-01";

// Long titles and times that agree in their heads, so that sorting reads the
// whole texts through the lasting trackers.
const char* const titles[] = {
    "Renew the passport of A", "Renew the passport of B", "A", "e\xCC\x81tude", "\xC3\xA9tude", ""};
const char* const times[] = {"09:30", "", "09:30 at the front desk A", "09:30 at the front desk B"};

std::string dayText(int offset) {
    return day(threadsToday).addingDays(offset).description();
}

// Things of every kind the lists tell apart, refused ones and ids kept by two things.
std::vector<EngineInput> mixedBook(int count) {
    std::vector<EngineInput> inputs;
    for (int index = 0; index < count; ++index) {
        const std::string id = "t" + std::to_string(index % 7 == 4 ? index - 1 : index);
        Tracker tracker = thing(every("P1W"), Mode::task, 0, "2024-01-01", id);
        tracker.title = titles[index % std::size(titles)];
        std::vector<Occurrence> history;
        switch (index % 7) {
        case 0:
            history.push_back(doneOn(dayText(-(index % 400)).c_str(), "d" + std::to_string(index)));
            break;
        case 1:
            history.push_back(bookedFor(dayText(index % 5).c_str(),
                                        std::string(times[index % std::size(times)])));
            break;
        case 2:
            history = {openOne("o1"), openOne("o2")};
            break;
        case 3:
            tracker.rule.schedule = season("11-01", "02-28");
            history.push_back(doneOn(dayText(-(index % 90)).c_str()));
            break;
        case 5:
            tracker.rule.schedule = Schedule::once();
            break;
        default:
            history.push_back(skippedDue(dayText(-(index % 20)).c_str()));
            history.push_back(doneOn(dayText(-(index % 30)).c_str(), "d2"));
        }
        inputs.push_back(inputFor(std::move(tracker), threadsToday, std::move(history)));
    }
    return inputs;
}

// Lends the prepared inputs out one at a time, as copies into the worker's buffer.
class PreparedInputs final : public Engine::ListingInputs {
public:
    explicit PreparedInputs(const std::vector<EngineInput>& inputs) : inputs_(inputs) {}
    std::size_t size() const override { return inputs_.size(); }
    const Tracker& tracker(std::size_t thing) const override { return inputs_[thing].tracker; }
    void fill(std::size_t thing, EngineInput& input) const override {
        ++filled;
        input = inputs_[thing];
    }
    mutable std::atomic<std::size_t> filled{0};

private:
    const std::vector<EngineInput>& inputs_;
};

TEST(ThreadedLists, AgreesWithTheListingOfAllInputsWhateverTheThreads) {
    const std::vector<EngineInput> inputs = mixedBook(2000);
    ASSERT_THROW(Engine::cycle(inputs[2]), EngineError);
    const Lists expected = Engine::lists(inputs);
    ASSERT_FALSE(expected.done.empty());
    ASSERT_FALSE(expected.planned.empty());
    ASSERT_FALSE(expected.toPlace.empty());

    const struct {
        const char* name;
        ListingThreads threads;
    } cases[] = {
        {"one thread", {1, 0}},      {"two threads", {2, 0}},
        {"many threads", {16, 0}},   {"the machine's threads", {}},
        {"chunks of one", {4, 1}},   {"more threads than chunks", {64, 700}},
        {"uneven chunks", {3, 333}},
    };
    for (const auto& each : cases) {
        const PreparedInputs things(inputs);
        EXPECT_EQ(Engine::lists(things, day(threadsToday), each.threads), expected) << each.name;
        EXPECT_EQ(things.filled, inputs.size()) << each.name;
    }
}

TEST(ThreadedLists, NoThingsGiveTheEmptyLists) {
    const std::vector<EngineInput> none;
    EXPECT_EQ(Engine::lists(PreparedInputs(none), day(threadsToday), {4, 1}), Lists{});
}

// A failure other than the engine's refusal is no refusal: it reaches the caller,
// from whichever thread met it.
TEST(ThreadedLists, AFailureToMakeAnInputReachesTheCaller) {
    class Failing final : public Engine::ListingInputs {
    public:
        explicit Failing(const std::vector<EngineInput>& inputs) : inputs_(inputs) {}
        std::size_t size() const override { return inputs_.size(); }
        const Tracker& tracker(std::size_t thing) const override { return inputs_[thing].tracker; }
        void fill(std::size_t thing, EngineInput& input) const override {
            if (thing == 1500) {
                throw std::runtime_error("unreadable thing");
            }
            input = inputs_[thing];
        }

    private:
        const std::vector<EngineInput>& inputs_;
    };
    const std::vector<EngineInput> inputs = mixedBook(2000);
    for (const ListingThreads threads : {ListingThreads{1, 0}, ListingThreads{8, 10}}) {
        EXPECT_THROW(Engine::lists(Failing(inputs), day(threadsToday), threads),
                     std::runtime_error);
    }
}

} // namespace
} // namespace norvalle
