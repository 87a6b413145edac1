#pragma once

#include <QLabel>
#include <string>

// A label showing one of the project's symbols, coloured and sized when it is drawn.

namespace norvalle {

class Symbols;
struct ViewEnvironment;

class SymbolLabel final : public QLabel {
public:
    SymbolLabel(const ViewEnvironment& environment, std::string name, QColor color, double side,
                QWidget* parent = nullptr);

    const std::string& symbolName() const { return name_; }
    // Draws the symbol again in another colour or at another side, as after a change of
    // look.
    void draw(QColor color, double side);
    // Shows another symbol in the colour and side given.
    void draw(std::string name, QColor color, double side);

private:
    const Symbols* symbols_;
    std::string name_;
};

} // namespace norvalle
