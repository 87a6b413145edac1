// The form rules: the shipped resource reads, and every fault is named by its key.

#include "app/editor/FormRules.hpp"

#include "core/json/JSONValue.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Each case below changes one spot of this baseline, so a reported key can only come from that
// change. The extra "later" member must not make the reading fail.
constexpr const char* valid = R"({
  "rhythm": {"choices": ["P1W", "P1M", "P1Y"], "default": "P1Y"},
  "waitDays": {"choices": [0, 14], "default": 14},
  "within": {"choices": ["P1M"], "default": "P1M"},
  "lastAgo": {"choices": ["P6M"], "default": "P6M"},
  "dates": {"before": "P1M", "lastOn": "-P6M", "validUntil": "P1Y"},
  "later": "ignored"
})";

// Changes only the first match of the text. When nothing matches, the expectation prints the text
// it looked for, then replace throws out_of_range at npos, so a stale pattern can't pass
// unnoticed.
JSONValue with(const std::string& from, const std::string& to) {
    std::string text = valid;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return JSONValue::parse(text);
}

TEST(FormRules, ReadsTheShippedResource) {
    const FormRules rules = FormRules::load(NORVALLE_RESOURCE_DIR);
    EXPECT_FALSE(rules.rhythm.choices.empty());
    EXPECT_EQ(FormRules::fromJSON(JSONValue::parse(valid)).waitDays.preset, 14);
}

TEST(FormRules, NamesTheKeyOfEachFault) {
    // An empty choice list is reported under the default, which then has nothing to belong to,
    // while a missing list is reported under choices. The signs differ by key: lastOn refuses the
    // positive P1D, before refuses -P1D and validUntil refuses -P1Y.
    const struct {
        JSONValue json;
        const char* key;
    } cases[] = {
        {with(R"("default": "P1Y")", R"("default": "P7D")"), "rhythm.default"},
        {with(R"(["P1W", "P1M", "P1Y"], "default": "P1Y")", R"([], "default": "P1Y")"),
         "rhythm.default"},
        {with(R"("choices": [0, 14])", R"("choices": [-1, 14])"), "waitDays.choices"},
        {with(R"("P1W", "P1M")", R"("P0D", "P1M")"), "rhythm.choices"},
        {with(R"("within": {"choices": ["P1M"], )", R"("within": {)"), "within.choices"},
        {with(R"("lastOn": "-P6M")", R"("lastOn": "P1D")"), "dates.lastOn"},
        {with(R"("before": "P1M")", R"("before": "-P1D")"), "dates.before"},
        {with(R"("validUntil": "P1Y")", R"("validUntil": "-P1Y")"), "dates.validUntil"},
        {with(R"("validUntil": "P1Y")", R"("validUntil": "one year")"), "dates.validUntil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            FormRules::fromJSON(c.json);
            // Reached only when the faulty rules were accepted without a throw.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& error) {
            // The key is looked for with its quotes, so a message that names only a longer or
            // shorter key doesn't count.
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + c.key + "\""),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace norvalle
