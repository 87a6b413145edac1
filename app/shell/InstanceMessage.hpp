#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvalle {

// What a second launch hands to the running copy: its command-line arguments (links
// to open among them) and the desktop's activation token, which lets the running
// copy come to the front. Sent as one line of JSON.
struct InstanceMessage {
    QStringList arguments;
    QString activationToken;

    bool operator==(const InstanceMessage&) const = default;
};

// The longest line either side accepts, newline included.
inline constexpr qsizetype maxInstanceMessageBytes = 16 * 1024;

// The running copy's answer once it has taken a message.
inline constexpr QByteArrayView instanceAcknowledgement = "ok\n";

// The message as one JSON line ending in a newline.
QByteArray encodeInstanceMessage(const InstanceMessage& message);

// Reads a line without its newline; nothing when it is not an object of the expected
// shape.
std::optional<InstanceMessage> decodeInstanceMessage(QByteArrayView line);

} // namespace norvalle
