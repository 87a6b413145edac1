#include "app/editor/SuggestionTile.hpp"

#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace norvalle {

namespace {

constexpr int margin = 10;
constexpr int spacing = 8;
constexpr int leastHeight = 44;

QPixmap picture(const std::filesystem::path& resources, const std::string& name, int side,
                qreal ratio) {
    const QImage image = Illustration::image(resources, name, int(side * ratio));
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QString twoLineText(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    int secondStart = -1;
    for (int index = 0; index < 2; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (index == 1)
            secondStart = line.textStart();
        else
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    if (secondStart < 0)
        return lines.join(QChar('\n'));
    const QString rest = text.mid(secondStart).trimmed();
    lines << (more ? QFontMetrics(font).elidedText(rest, Qt::ElideRight, width) : rest);
    return lines.join(QChar('\n'));
}

SuggestionTile::SuggestionTile(const ViewEnvironment& environment,
                               const std::filesystem::path& resources, const CatalogEntry& entry,
                               QWidget* parent)
    : QAbstractButton(parent), environment_(environment), entryId_(entry.id),
      title_(QString::fromStdString(entry.title)),
      color_(environment.categoryColor(entry.category)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(title_);
    setText(title_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(spacing);
    icon_ = new QLabel(this);
    const TypeScale type = environment_.type();
    const qreal ratio = devicePixelRatioF();
    if (entry.image) {
        const int side = int(type.scaled(28));
        const QPixmap pixmap = picture(resources, *entry.image, side, ratio);
        showsPicture_ = !pixmap.isNull();
        icon_->setPixmap(pixmap);
        icon_->setFixedSize(side, side);
        row->setContentsMargins(margin - 4, margin, margin, margin);
    }
    if (!showsPicture_) {
        const double side = type.pointSize(TextStyle::body);
        icon_->setPixmap(QPixmap::fromImage(environment_.symbols->image(
            categorySymbol(*environment_.styles, entry.category), color_, side, ratio)));
        icon_->setFixedWidth(int(type.scaled(20)));
        icon_->setAlignment(Qt::AlignCenter);
    }
    titleLabel_ = new QLabel(this);
    titleLabel_->setFont(type.font(TextStyle::body));
    titleLabel_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    for (QLabel* label : {icon_, titleLabel_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon_);
    row->addWidget(titleLabel_, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cutTitle();
}

QString SuggestionTile::shownTitle() const {
    return titleLabel_->text();
}

void SuggestionTile::cutTitle() {
    const int width = std::max(40, titleLabel_->width());
    titleLabel_->setText(twoLineText(title_, titleLabel_->font(), width));
}

QSize SuggestionTile::sizeHint() const {
    return {160, heightForWidth(160)};
}

int SuggestionTile::heightForWidth(int width) const {
    if (width == heightWidth_)
        return height_;
    const int textWidth = std::max(40, width - 2 * margin - spacing - icon_->width());
    const QString shown = twoLineText(title_, titleLabel_->font(), textWidth);
    const int lines = int(shown.count(QChar('\n'))) + 1;
    const int textHeight = lines * QFontMetrics(titleLabel_->font()).lineSpacing();
    heightWidth_ = width;
    height_ = std::max(leastHeight, std::max(textHeight, icon_->sizeHint().height()) + 2 * margin);
    return height_;
}

void SuggestionTile::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    cutTitle();
}

void SuggestionTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = color_;
    fill.setAlphaF(isDown() ? 0.18 : 0.09);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol), 1.5));
        painter.drawPath(shape);
    }
}

} // namespace norvalle
