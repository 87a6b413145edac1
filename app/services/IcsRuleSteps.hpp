#pragma once

#include <algorithm>
#include <cstdint>

namespace norvalle {

// The steps that following repeating rules may take, given by the caller for the work
// it asks for (one reading of a file, by default). A step is one time libical's
// iterator looks at, whether or not it gives it as a start: one call of the iterator
// may look at a whole year of seconds before a start matches, so calls are no measure
// of the work. Every rule followed with the same steps shares them, so that no file,
// however many rules it holds, can stall the reader; once they are spent, the rules
// give no more starts.
class IcsRuleSteps {
public:
    // The steps of one reading of a file, unless the caller shares out its own.
    static constexpr std::int64_t budget = 100000;

    explicit IcsRuleSteps(std::int64_t limit = budget) : limit_(std::max<std::int64_t>(limit, 0)) {}

    // Takes `count` steps; false, and spent from then on, when fewer are left.
    bool take(std::int64_t count = 1) {
        if (count > left()) {
            taken_ = limit_;
            spent_ = true;
            return false;
        }
        taken_ += std::max<std::int64_t>(count, 0);
        return true;
    }
    std::int64_t left() const { return limit_ - taken_; }
    // The steps taken so far; all of them once spent.
    std::int64_t taken() const { return taken_; }
    bool spent() const { return spent_; }

private:
    std::int64_t limit_;
    std::int64_t taken_ = 0;
    bool spent_ = false;
};

} // namespace norvalle
