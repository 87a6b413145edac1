/*
 * Makes a random UUID with Qt and puts its letters in the asked case.
 */
#include "app/services/NewUuid.hpp"

#include <QUuid>

namespace norvalle {

std::string newUuid(UuidCase letters) {
    const QString text = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return (letters == UuidCase::upper ? text.toUpper() : text.toLower()).toStdString();
}

} // namespace norvalle
