#include "app/services/NotificationWording.hpp"

#include "core/text/FormatFill.hpp"

#include <string>

namespace norvalle {

std::string NotificationWording::sentence(std::string_view key,
                                          const std::vector<std::string>& arguments) const {
    return text::filledSentence(text(key), arguments);
}

std::string NotificationWording::countPhrase(std::string_view key, std::int64_t count) const {
    if (count == 1)
        return text(std::string(key) + ".exactlyOne");
    return text::filledFormat(text(key), {std::to_string(count)});
}

} // namespace norvalle
