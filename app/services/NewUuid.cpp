#include "app/services/NewUuid.hpp"

#include <QUuid>

namespace norvalle {

std::string newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

} // namespace norvalle
