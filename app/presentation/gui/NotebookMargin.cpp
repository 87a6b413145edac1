/*
 * Paints two vertical lines in a strip of fixed width, in the colour of the current scheme.
 */
#include "app/presentation/gui/NotebookMargin.hpp"

#include <QPainter>

namespace norvalle {

NotebookMargin::NotebookMargin(ColorScheme scheme, QWidget* parent)
    : QWidget(parent), scheme_(scheme) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFixedWidth(4);
    setAccessibleName({});
    setFocusPolicy(Qt::NoFocus);
}

void NotebookMargin::setScheme(ColorScheme scheme) {
    scheme_ = scheme;
    update();
}

void NotebookMargin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Looked up at each paint, so setScheme only has to store the scheme and ask for a repaint.
    const QColor color = tokenColor(ColorTokens::notebookMargin, scheme_);
    painter.fillRect(QRectF(0, 0, 1, height()), color);
    painter.fillRect(QRectF(3, 0, 1, height()), color);
}

} // namespace norvalle
