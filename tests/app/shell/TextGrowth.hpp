#pragma once

// A language and a desktop text scaling, as a test's parameter, named in the test's name
// as "English150" or "French200".

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace norvalle {

struct TextGrowth {
    std::string language;
    double scaling;
};

inline void PrintTo(const TextGrowth& growth, std::ostream* out) {
    *out << growth.language << " at " << growth.scaling;
}

inline std::string textGrowthName(const ::testing::TestParamInfo<TextGrowth>& info) {
    return (info.param.language == "fr" ? "French" : "English") +
           std::to_string(static_cast<int>(info.param.scaling * 100));
}

} // namespace norvalle
