// A floating lane's mark and its explanation.
#include "app/agenda/LaneMark.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace norvalle {

LaneMark::LaneMark(const ViewEnvironment& environment, LaneChipRow::Kind kind, QWidget* parent)
    : QAbstractButton(parent), environment_(environment), kind_(kind) {
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(explanation());
    setAccessibleName(explanation());
    connect(this, &QAbstractButton::clicked, this, [this] { explain(); });
}

QString LaneMark::explanation() const {
    return environment_.text(kind_ == LaneChipRow::Kind::late ? "agenda.floatingLateMark"
                                                              : "agenda.floatingOpenMark");
}

// The popup is null until the first explanation and stays, hidden, once closed, so both tests are
// needed.
bool LaneMark::explains() const {
    return popup_ && popup_->isVisible();
}

// Builds the popup on the first call and reuses it afterwards. The mark is its parent, so Qt
// deletes it along with the mark.
void LaneMark::explain() {
    if (!popup_) {
        // A popup closes itself on Escape and on a click outside it.
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setFrameShape(QFrame::StyledPanel);
        auto* column = new QVBoxLayout(popup_);
        column->setContentsMargins(explanationPadding, explanationPadding, explanationPadding,
                                   explanationPadding);
        auto* text = PlainLabel::wrapped(explanation(), popup_);
        text->setMaximumWidth(explanationWidth);
        column->addWidget(text);
    }
    // A reused popup still holds its earlier text and font, so both are set again at each opening,
    // before the popup is measured.
    auto* text = popup_->findChild<PlainLabel*>();
    text->setText(explanation());
    text->setFont(environment_.type().font(TextStyle::callout));
    // The size must be settled first, as the move centres the popup on the mark by its height: for
    // a mark 14 high and a popup 60 high, it starts 23 above the mark's top, at its right edge.
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(width(), (height() - popup_->height()) / 2)));
    popup_->show();
}

QSize LaneMark::sizeHint() const {
    // The 4 added leaves at least 1.5 on each side of the symbol even after the cast drops a
    // fraction, which is what the late mark's disc needs: 10.5 gives a side of 14, with 1.75 to
    // spare.
    const int side = static_cast<int>(environment_.type().pointSize(TextStyle::caption2)) + 4;
    return {side, side};
}

void LaneMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = environment_.type().pointSize(TextStyle::caption2);
    const QRectF symbol(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const bool late = kind_ == LaneChipRow::Kind::late;
    if (late) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::paper));
        painter.drawEllipse(symbol.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    if (environment_.symbols) {
        const QImage image = environment_.symbols->image(
            late ? "clock.fill" : "arrow.left.and.right",
            late ? environment_.color(ColorTokens::coral) : secondaryInk(environment_), side,
            devicePixelRatioF());
        // The image's pixel size grows with the device ratio; its device-independent size keeps
        // the symbol equally large on each screen.
        const QSizeF size = image.deviceIndependentSize();
        painter.drawImage(
            QRectF(symbol.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
    }
    // As in Qt's styles, the ring shows when the keyboard moved the focus.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // Drawn last, over the symbol. The inset of 1 keeps the outer half of the 1.5 wide pen,
        // 0.75, inside the widget, where it would otherwise be clipped.
        painter.setPen(QPen(environment_.color(ColorTokens::petrol), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

} // namespace norvalle
