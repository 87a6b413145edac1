/*
 * Shows a named symbol as the pixmap of a square label. The Symbols object is held by plain
 * pointer, so it has to outlive the label's last draw.
 */
#include "app/presentation/gui/SymbolLabel.hpp"

#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPixmap>
#include <cmath>

namespace norvalle {

SymbolLabel::SymbolLabel(const ViewEnvironment& environment, std::string name, QColor color,
                         double side, QWidget* parent)
    : QLabel(parent), symbols_(environment.symbols), name_(std::move(name)) {
    setAlignment(Qt::AlignCenter);
    draw(color, side);
}

void SymbolLabel::draw(QColor color, double side) {
    if (symbols_) {
        const QImage image = symbols_->image(name_, color, side, devicePixelRatioF());
        if (!image.isNull())
            setPixmap(QPixmap::fromImage(image));
    }
    // Rounded up so that a fractional side is not cut: 18.05 gives a square of 19.
    const int extent = static_cast<int>(std::ceil(side));
    setFixedSize(extent, extent);
}

void SymbolLabel::draw(std::string name, QColor color, double side) {
    name_ = std::move(name);
    draw(color, side);
}

} // namespace norvalle
