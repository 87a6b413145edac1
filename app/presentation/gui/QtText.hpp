#pragma once

#include <QString>
#include <string>

namespace norvalle {

// A UTF-8 text as a QString.
inline QString qString(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace norvalle
