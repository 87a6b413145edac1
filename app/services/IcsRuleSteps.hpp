#pragma once

#include <cstdint>

namespace norvalle {

// The steps that following repeating rules may take for one reading of a file. The
// events of the file share it, so that no file, however many rules it holds, can stall
// the reader; once it is spent, the rules give no more starts for that reading.
class IcsRuleSteps {
public:
    static constexpr std::int64_t budget = 100000;

    // Takes one step; false, and spent from then on, once the budget is used up.
    bool take() {
        if (left_ == 0) {
            spent_ = true;
            return false;
        }
        --left_;
        return true;
    }
    bool spent() const { return spent_; }

private:
    std::int64_t left_ = budget;
    bool spent_ = false;
};

} // namespace norvalle
