#pragma once

#include <algorithm>
#include <cstdint>

namespace norvalle {

// The steps that following repeating rules may take for one reading of a file. A step
// is one time libical's iterator looks at, whether or not it gives it as a start: one
// call of the iterator may look at a whole year of seconds before a start matches, so
// calls are no measure of the work. The events of the file share the budget, so that
// no file, however many rules it holds, can stall the reader; once it is spent, the
// rules give no more starts for that reading.
class IcsRuleSteps {
public:
    // The steps one file may take for one listing.
    static constexpr std::int64_t budget = 100000;

    explicit IcsRuleSteps(std::int64_t steps = budget) : left_(steps), given_(steps) {}

    // Takes `count` steps; false, and spent from then on, when fewer are left.
    bool take(std::int64_t count = 1) {
        if (count > left_) {
            left_ = 0;
            spent_ = true;
            return false;
        }
        left_ -= std::max<std::int64_t>(count, 0);
        return true;
    }
    std::int64_t left() const { return left_; }
    std::int64_t taken() const { return given_ - left_; }
    bool spent() const { return spent_; }

private:
    std::int64_t left_;
    std::int64_t given_;
    bool spent_ = false;
};

} // namespace norvalle
