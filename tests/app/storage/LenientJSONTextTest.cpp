/*
 * Checks lenientJSONText byte for byte against a table of inputs and expected texts.
 */
#include "app/storage/LenientJSONText.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(LenientJSONText, TakesOutOnlyTheSlipsThatCarryNoData) {
    struct Case {
        std::string text;
        std::string lenient;
    };
    // A comma goes only before a closing bracket, keeping the whitespace between; commas within
    // strings, doubled or before the text's end stay.
    for (const Case& c : std::vector<Case>{
             {R"({"a":1})", R"({"a":1})"},
             {R"({"a":[1,2,],})", R"({"a":[1,2]})"},
             {"{\"a\":1 ,\n\t}", "{\"a\":1 \n\t}"},
             {"\xEF\xBB\xBF{}", "{}"},
             {R"({"a":"x,}","b":"\",]",})", R"({"a":"x,}","b":"\",]"})"},
             {R"([1,,2])", R"([1,,2])"},
             {R"({"a":1,)", R"({"a":1,)"},
         })
        EXPECT_EQ(lenientJSONText(c.text), c.lenient) << c.text;
}

} // namespace
} // namespace norvalle
