/*
 * Renders one symbol to a pixmap at construction and shows it centred in a fixed square.
 */
#include "app/shell/SymbolLabel.hpp"

#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPixmap>
#include <cmath>

namespace norvalle {

SymbolLabel::SymbolLabel(const ViewEnvironment& environment, std::string name, QColor color,
                         double side, QWidget* parent)
    : QLabel(parent), name_(std::move(name)) {
    const double ratio = devicePixelRatioF();
    if (environment.symbols) {
        const QImage image = environment.symbols->image(name_, color, side, ratio);
        if (!image.isNull())
            setPixmap(QPixmap::fromImage(image));
    }
    // Rounded up, so a side of 16.5 gets 17 and is not clipped. The size is set even without an
    // image, which keeps the label's place in a layout.
    const int extent = static_cast<int>(std::ceil(side));
    setFixedSize(extent, extent);
    setAlignment(Qt::AlignCenter);
}

} // namespace norvalle
