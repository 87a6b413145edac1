/*
 * Writes a hand-over message as one line of compact JSON and reads such a line back, giving
 * nothing rather than a partly filled message.
 */
#include "app/shell/InstanceMessage.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace norvalle {

QByteArray encodeInstanceMessage(const InstanceMessage& message) {
    QJsonObject object{
        {"arguments", QJsonArray::fromStringList(message.arguments)},
        {"activationToken", message.activationToken},
    };
    // Compact JSON escapes line breaks inside strings, so the newline added here is the only one
    // and marks the end.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<InstanceMessage> decodeInstanceMessage(QByteArrayView line) {
    QJsonParseError error;
    auto document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    auto object = document.object();
    auto arguments = object.value("arguments");
    auto token = object.value("activationToken");
    // A missing token is accepted and becomes an empty string below; a null or a number is
    // refused.
    if (!arguments.isArray() || !(token.isString() || token.isUndefined()))
        return std::nullopt;
    InstanceMessage message;
    for (const auto& argument : arguments.toArray()) {
        if (!argument.isString())
            return std::nullopt;
        message.arguments.append(argument.toString());
    }
    message.activationToken = token.toString();
    return message;
}

} // namespace norvalle
