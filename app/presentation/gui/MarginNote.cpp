/*
 * Lays an optional arrow and a wrapping label in a row and keeps both in step with the look. The
 * constructor settles the order of the row once, then calls apply(), which sets what depends on
 * the look: font, text colour, arrow size and arrow colour. The same apply() runs again when the
 * look changes, so it only overwrites values and adds nothing to the layout.
 */
#include "app/presentation/gui/MarginNote.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/NotebookShapes.hpp"
#include "app/presentation/gui/PlainLabel.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

namespace norvalle {

// The arrow in its frame, mirrored as the note asks.
class MarginNote::ArrowView : public QWidget {
public:
    ArrowView(Arrow arrow, QWidget* parent) : QWidget(parent), arrow_(arrow) {}

    void setLook(double width, QColor color) {
        color_ = color;
        // Rounded up, so the frame is not smaller than asked: a width of 30 gives 30 by 23, from
        // 22.5.
        setFixedSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(0.75 * width)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Mirror about the frame's centre: top to bottom for up-leading, left to right
        // for down-trailing.
        painter.translate(width() / 2.0, height() / 2.0);
        // The last transform set reaches the points first: the centre moves to the origin, the
        // axis flips, the centre moves back. With the two translations swapped, a mirrored arrow
        // would land outside the frame.
        painter.scale(arrow_ == Arrow::downTrailing ? -1 : 1, arrow_ == Arrow::upLeading ? -1 : 1);
        painter.translate(-width() / 2.0, -height() / 2.0);
        QPen pen(color_, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        // The pen is 2 wide and reaches 1 beyond the path, so the path keeps 1 free on each side.
        painter.drawPath(noteArrowPath(QRectF(1, 1, width() - 2, height() - 2)));
    }

private:
    Arrow arrow_;
    QColor color_;
};

MarginNote::MarginNote(ViewEnvironment environment, std::string text, Arrow arrow, QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)), text_(std::move(text)), arrow_(arrow),
      label_(new PlainLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    label_->setWordWrap(true);
    // The space after the text keeps the last hand-written letter from being clipped.
    label_->setText(QString::fromStdString(text_) + ' ');
    label_->setAccessibleName(QString::fromStdString(text_));
    if (arrow_ != Arrow::none) {
        arrowView_ = new ArrowView(arrow_, this);
        arrowView_->setAccessibleName({});
    }
    if (arrowView_ && arrow_ != Arrow::downTrailing) {
        row->addWidget(arrowView_, 0, Qt::AlignVCenter);
    }
    row->addWidget(label_, 0, Qt::AlignVCenter);
    if (arrowView_ && arrow_ == Arrow::downTrailing) {
        row->addWidget(arrowView_, 0, Qt::AlignVCenter);
    }
    // The leftover room stays after the note, so a trailing arrow follows the text.
    row->addStretch(1);
    // Runs only after the label and the arrow are made, since it writes to both.
    apply();
    whenLookChanges(*this, environment_, [this] { apply(); });
}

void MarginNote::apply() {
    QFont font(QStringLiteral("Caveat"));
    font.setPixelSize(static_cast<int>(std::lround(environment_.type().scaled(20))));
    font.setBold(true);
    label_->setFont(font);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, environment_.color(ColorTokens::coralText));
    label_->setPalette(palette);
    if (arrowView_) {
        arrowView_->setLook(arrowWidth(), environment_.color(ColorTokens::coralText));
    }
}

} // namespace norvalle
