// A value whose write fails is written again: after the retry delay, at a flush and
// before the writer ends, unless a newer value took its place.
#include "app/storage/NewestValueWriter.hpp"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// A disk that refuses writes until it is told to take them, and keeps what landed.
class FailingDisk {
public:
    NewestValueWriter::Write write() {
        return [this](const JSONValue& value) {
            std::lock_guard lock(mutex_);
            ++attempts_;
            if (!accepting_)
                return false;
            landed_.push_back(value.canonicalText());
            return true;
        };
    }
    void accept() {
        std::lock_guard lock(mutex_);
        accepting_ = true;
    }
    std::vector<std::string> landed() {
        std::lock_guard lock(mutex_);
        return landed_;
    }
    int attempts() {
        std::lock_guard lock(mutex_);
        return attempts_;
    }

private:
    std::mutex mutex_;
    bool accepting_ = false;
    int attempts_ = 0;
    std::vector<std::string> landed_;
};

JSONValue hours(int value) {
    JSONValue values = JSONValue::object();
    values.set("hours", value);
    return values;
}

// Waits up to five seconds for `done`.
template <class Done> bool eventually(Done done) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(NewestValueWriter, AFailedValueLandsOnceTheDiskTakesItWithoutAnotherChange) {
    struct Case {
        const char* name;
        std::chrono::milliseconds retryDelay;
        // What brings the write again after the disk accepts writes.
        void (*again)(NewestValueWriter&);
    };
    const Case cases[] = {
        {"the retry delay", 20ms, [](NewestValueWriter&) {}},
        {"a flush", 1h, [](NewestValueWriter& writer) { writer.flush(); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        FailingDisk disk;
        {
            NewestValueWriter writer(disk.write(), testCase.retryDelay);
            writer.hand(hours(8));
            writer.flush();
            EXPECT_TRUE(disk.landed().empty());
            disk.accept();
            testCase.again(writer);
            EXPECT_TRUE(eventually([&] { return !disk.landed().empty(); }));
        }
        EXPECT_EQ(disk.landed(), std::vector<std::string>{R"({"hours":8})"}) << "written once";
    }
}

TEST(NewestValueWriter, TheEndTriesAFailedValueOnceMoreAndANewerValueReplacesIt) {
    FailingDisk disk;
    {
        NewestValueWriter writer(disk.write(), 1h);
        writer.hand(hours(8));
        writer.flush();
        writer.hand(hours(9));
        writer.flush();
        disk.accept();
    }
    EXPECT_EQ(disk.landed(), std::vector<std::string>{R"({"hours":9})"})
        << "the older value is never written after the newer one";

    // A flush that finds the value already failed tries it again at once: how many tries
    // come before the end depends on which of the two comes first.
    FailingDisk full;
    int triesBeforeTheEnd = 0;
    {
        NewestValueWriter writer(full.write(), 1h);
        writer.hand(hours(8));
        writer.flush();
        triesBeforeTheEnd = full.attempts();
    }
    EXPECT_EQ(full.attempts(), triesBeforeTheEnd + 1) << "one more try at the end, not a loop";
}

} // namespace
} // namespace norvalle
