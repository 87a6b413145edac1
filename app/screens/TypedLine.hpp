#pragma once

#include <QLineEdit>
#include <string>

namespace norvalle {

// The field's text, without line breaks.
inline std::string typed(const QLineEdit& field) {
    // A pasted line break is no part of a one-line name.
    return field.text().remove('\n').remove('\r').toStdString();
}

} // namespace norvalle
