/*
 * Looks each key up through the struct's own `text` function and leaves the filling of places and
 * the choice of count form to the core text helpers.
 */
#include "app/services/NotificationWording.hpp"

#include "core/text/FormatFill.hpp"
#include "core/text/LocaleNumbers.hpp"

#include <string>

namespace norvalle {

std::string NotificationWording::sentence(std::string_view key,
                                          const std::vector<std::string>& arguments) const {
    return text::filledSentence(text(key), arguments);
}

std::string NotificationWording::countPhrase(std::string_view key, std::int64_t count) const {
    return text::countPhrase(text, key, count, numbers);
}

} // namespace norvalle
