#include "app/services/NotificationWording.hpp"

#include <string>

namespace norvalle {
namespace {

// One pass, so that a place written inside an argument stays as it is.
std::string filled(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    for (std::size_t index = 0; index < format.size(); ++index) {
        char next = index + 1 < format.size() ? format[index + 1] : '\0';
        if (format[index] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < arguments.size()) {
            out += arguments[static_cast<std::size_t>(next - '1')];
            ++index;
        } else {
            out += format[index];
        }
    }
    return out;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string NotificationWording::sentence(std::string_view key,
                                          const std::vector<std::string>& arguments) const {
    auto result = filled(text(key), arguments);
    for (const auto& argument : arguments) {
        if (!argument.empty() && argument.back() == '.')
            replaceAll(result, argument + ".", argument);
    }
    return result;
}

std::string NotificationWording::countPhrase(std::string_view key, std::int64_t count) const {
    if (count == 1)
        return text(std::string(key) + ".exactlyOne");
    return filled(text(key), {std::to_string(count)});
}

} // namespace norvalle
