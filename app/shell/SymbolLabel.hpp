#pragma once

#include <QLabel>
#include <string>

// A label showing one of the project's symbols, coloured and sized when it is set.

namespace norvalle {

struct ViewEnvironment;

class SymbolLabel final : public QLabel {
public:
    SymbolLabel(const ViewEnvironment& environment, std::string name, QColor color, double side,
                QWidget* parent = nullptr);

    const std::string& symbolName() const { return name_; }

private:
    std::string name_;
};

} // namespace norvalle
