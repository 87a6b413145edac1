#include "app/services/VdirEventId.hpp"

#include <QByteArray>

namespace norvalle {

std::string VdirEventId::text() const {
    auto own = path.toStdString();
    if (uid)
        own += "#" + QByteArray::fromStdString(*uid).toPercentEncoding({}, ".").toStdString();
    return own;
}

VdirEventId VdirEventId::parse(const std::string& identifier) {
    auto mark = identifier.rfind('#');
    auto plain =
        identifier.size() >= 4 && identifier.compare(identifier.size() - 4, 4, ".ics") == 0;
    if (plain || mark == std::string::npos)
        return {QString::fromStdString(identifier), std::nullopt};
    return {QString::fromStdString(identifier.substr(0, mark)),
            QByteArray::fromPercentEncoding(QByteArray::fromStdString(identifier.substr(mark + 1)))
                .toStdString()};
}

} // namespace norvalle
