/*
 * Picks a category's symbol name from a fixed table first, then by asking the styles whether they
 * know the identifier.
 */
#include "app/presentation/gui/CategorySymbol.hpp"

#include <array>
#include <utility>

namespace norvalle {

std::string categorySymbol(const CategoryStyles& styles, std::string_view categoryId) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> builtIn{{
        {"health", "cross.case.fill"},
        {"home", "house.fill"},
        {"car", "car.fill"},
        {"papers", "doc.text.fill"},
        {"family", "person.2.fill"},
        {"other", "sparkles"},
    }};
    for (const auto& [id, symbol] : builtIn) {
        if (id == categoryId) {
            return std::string(symbol);
        }
    }
    // An unknown identifier is answered with another style, so only a matching id shows that the
    // category is known.
    return styles.style(categoryId).id == categoryId ? "tag.fill" : "sparkles";
}

} // namespace norvalle
