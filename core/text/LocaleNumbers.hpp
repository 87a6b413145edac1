#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Counts written as the user's locale writes them, and the count phrase built on them.
// The one place where a number shown to a user is formatted.
namespace norvalle::text {

// Whole numbers with the locale's digits and grouping, through ICU's number formatting:
// 1234 is "1 234" (with a narrow no-break space, U+202F) in French and "1,234" in
// English. The formatter is built once (building one costs far more than a format);
// copies share it, and it is safe from any thread.
class LocaleNumbers {
public:
    // `icuLocale` is an ICU locale name: "fr", "en_US", "en_GB@calendar=gregorian".
    explicit LocaleNumbers(const std::string& icuLocale);

    // The value as the locale writes it; plain digits should ICU fail to format it.
    std::string text(std::int64_t value) const;

private:
    struct Formatter;
    std::shared_ptr<const Formatter> formatter_;
};

// For 1 the text of the key followed by ".exactlyOne"; for any other count the key's
// format with its place %1 filled with the count as `numbers` writes it. `textOf` gives
// the localised text of a key.
std::string countPhrase(const std::function<std::string(std::string_view key)>& textOf,
                        std::string_view key, std::int64_t count, const LocaleNumbers& numbers);

} // namespace norvalle::text
