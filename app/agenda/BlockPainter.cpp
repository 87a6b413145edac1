// Drawing the timed blocks of the week grid.
#include "app/agenda/BlockPainter.hpp"

#include "app/agenda/AgendaInk.hpp"
#include "app/agenda/BlockText.hpp"
#include "app/presentation/gui/CalendarColor.hpp"
#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/ElidedDocument.hpp"
#include "app/presentation/gui/PlannedCloud.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/TitleDocument.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

namespace norvalle {
namespace {

constexpr double cornerRadius = 7;
constexpr double stripeWidth = 3;
constexpr double symbolGap = 4;
constexpr double timeOpacity = 0.75;

std::string categoryOf(const GridBlock& block) {
    if (const GridBlock::Appointment* appointment = block.appointment())
        return appointment->category;
    if (const DoneSlot* done = block.done())
        return done->category;
    return {};
}

QPainterPath leadingStripe(const QRectF& rect) {
    QPainterPath rounded;
    rounded.addRoundedRect(rect, cornerRadius, cornerRadius);
    QPainterPath stripe;
    stripe.addRect(
        QRectF(rect.left(), rect.top(), std::min(stripeWidth, rect.width()), rect.height()));
    return rounded.intersected(stripe);
}

} // namespace

BlockPainter::BlockPainter(const ViewEnvironment& environment, const BlockDrawing& drawing)
    : environment_(environment), drawing_(drawing) {}

std::string BlockPainter::keyOf(const BlockFace& face, const BlockLineHeights& lines,
                                double devicePixelRatio) const {
    const GridBlock& block = face.block;
    std::string key = block.title;
    key += '\n' + std::to_string(block.start.minutes) + ' ' + std::to_string(block.kind.index()) +
           ' ' + categoryOf(block) + ' ' + (block.once ? "once" : "") + ' ' +
           block.color.value_or("");
    if (face.status)
        key += '\n' + std::string(face.status->repeats ? "r " : "") + face.status->text;
    const auto number = [](double value) { return std::to_string(std::lround(value * 100)); };
    key += '\n' + number(face.frame.width) + 'x' + number(face.frame.height) + ' ' +
           number(lines.titleLine) + ' ' + number(lines.timeLine) + ' ' + number(lines.gap) + ' ' +
           number(devicePixelRatio) + ' ' +
           std::to_string(static_cast<int>(environment_.scheme())) + ' ' +
           std::to_string(static_cast<int>(environment_.type().size()));
    return key;
}

void BlockPainter::paint(QPainter& painter, const BlockFace& face, const BlockLineHeights& lines,
                         double devicePixelRatio) {
    const QSizeF size(face.frame.width, face.frame.height);
    if (size.width() <= 0 || size.height() <= 0)
        return;
    std::string key = keyOf(face, lines, devicePixelRatio);
    Kept& kept = kept_[placeOf(face)];
    if (kept.key != key || kept.image.isNull()) {
        // A margin around the block leaves room for a cloud's outline.
        QImage image((size * devicePixelRatio).toSize() + QSize(2, 2),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatio);
        image.fill(Qt::transparent);
        QPainter picture(&image);
        picture.setRenderHint(QPainter::Antialiasing);
        draw(picture, face, QRectF(QPointF(0, 0), size), lines, devicePixelRatio);
        picture.end();
        kept = {std::move(key), std::move(image)};
    }
    painter.drawImage(QPointF(face.frame.x, face.frame.y), kept.image);
}

void BlockPainter::paintUncached(QPainter& painter, const BlockFace& face,
                                 const BlockLineHeights& lines) {
    const QRectF rect(face.frame.x, face.frame.y, face.frame.width, face.frame.height);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    draw(painter, face, rect, lines, painter.device()->devicePixelRatioF());
}

std::string BlockPainter::placeOf(const BlockFace& face) {
    return face.block.id + '\n' + std::to_string(std::lround(face.frame.x));
}

void BlockPainter::keepOnly(const std::unordered_map<std::string, bool>& places) {
    std::erase_if(kept_, [&](const auto& item) { return !places.contains(item.first); });
}

std::unique_ptr<QTextDocument> BlockPainter::titleDocument(const GridBlock& block, double width,
                                                           double devicePixelRatio) const {
    const bool isEvent = block.isEvent();
    const QFont font =
        environment_.type().font(TextStyle::caption, isEvent ? QFont::Normal : QFont::DemiBold);
    // Other people's titles are plain text: the document takes them as typed.
    std::unique_ptr<QTextDocument> title =
        makeTitleDocument({block.title, categoryOf(block), block.once && !isEvent}, environment_,
                          font, primaryInk(environment_, isEvent ? 0.7 : 1.0), devicePixelRatio);
    // A title breaks between its words, never inside one.
    QTextOption option = title->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    title->setDefaultTextOption(option);
    title->setTextWidth(width);
    return title;
}

double BlockPainter::leastEventWidth() const {
    const BlockInsets insets;
    const QFontMetricsF metrics(environment_.type().font(TextStyle::caption, QFont::Normal));
    return insets.leading + metrics.horizontalAdvance(QStringLiteral("M…")) + insets.trailing;
}

std::int64_t BlockPainter::titleLines(const QTextDocument& title, const BlockLineHeights& lines) {
    return std::clamp<std::int64_t>(measuredTitleLines(title.size().height(), lines.titleLine), 1,
                                    2);
}

BlockPainter::Dress BlockPainter::paintBackground(QPainter& painter, const GridBlock& block,
                                                  const QRectF& rect) const {
    const std::string category = categoryOf(block);
    const QColor categoryColor = environment_.categoryColor(category);
    painter.setPen(Qt::NoPen);
    Dress dress{{}, {}, primaryInk(environment_), categoryColor};
    if (block.appointment()) {
        paintPlannedCloud(painter, rect, drawing_, categoryColor, true, environment_.scheme());
        const QMarginsF cloud = cloudInsets(drawing_.planned.cloud, rect.height(), 7, 7);
        dress.insets = {cloud.top(), cloud.left(), cloud.bottom(), cloud.right()};
        dress.symbol = categorySymbol(*environment_.styles, category);
    } else if (block.done()) {
        QColor fill = categoryColor;
        fill.setAlphaF(static_cast<float>(drawing_.done.fillOpacity));
        painter.setBrush(environment_.color(ColorTokens::paper));
        painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
        QColor stripe = categoryColor;
        stripe.setAlphaF(static_cast<float>(drawing_.done.stripeOpacity));
        painter.fillPath(leadingStripe(rect), stripe);
        dress.symbol = "checkmark.circle.fill";
    } else {
        painter.setBrush(environment_.color(ColorTokens::agendaGrey, 0.85));
        painter.drawRoundedRect(rect, cornerRadius, cornerRadius);
        QColor stripe = block.color ? calendarColor(*block.color) : secondaryInk(environment_);
        stripe.setAlphaF(block.color ? 0.8f : 0.35f);
        painter.fillPath(leadingStripe(rect), stripe);
        dress.textColor = primaryInk(environment_, 0.7);
    }
    return dress;
}

void BlockPainter::draw(QPainter& painter, const BlockFace& face, const QRectF& rect,
                        const BlockLineHeights& lines, double devicePixelRatio) const {
    painter.save();
    const Dress dress = paintBackground(painter, face.block, rect);
    paintWords(painter, face, rect, dress, lines, devicePixelRatio);
    painter.restore();
}

void BlockPainter::paintWords(QPainter& painter, const BlockFace& face, const QRectF& rect,
                              const Dress& dress, const BlockLineHeights& lines,
                              double devicePixelRatio) const {
    const GridBlock& block = face.block;
    const BlockInsets& insets = dress.insets;
    const std::string& symbol = dress.symbol;
    const QColor& textColor = dress.textColor;
    const QColor& categoryColor = dress.symbolColor;
    const TypeScale type = environment_.type();
    const QFont timeFont = type.font(TextStyle::caption2);
    const QColor timeColor = [&] {
        QColor color = textColor;
        color.setAlphaF(textColor.alphaF() * static_cast<float>(timeOpacity));
        return color;
    }();
    const double symbolSide = symbol.empty() ? 0 : QFontMetricsF(timeFont).height();
    const double textLeft =
        rect.left() + insets.leading + (symbol.empty() ? 0 : symbolSide + symbolGap);
    const double textWidth = std::max(1.0, rect.right() - insets.trailing - textLeft);

    std::unique_ptr<QTextDocument> title = titleDocument(block, textWidth, devicePixelRatio);
    // Measured as it is drawn at most: two lines, a word too wide for a line cut short.
    elideToLines(*title, 2);
    const BlockTextPlan plan =
        planBlockText(rect.height(), insets, titleLines(*title, lines), block.start.minutes, lines);
    const QString time =
        QString::fromStdString(environment_.texts->dates().timeText(block.start.text()));
    int timeLength = 0;
    if (plan.layout.words == BlockWords::timeThenTitle) {
        QTextCursor cursor(title.get());
        QTextCharFormat format;
        format.setFont(timeFont);
        format.setForeground(timeColor);
        const QString timeWords = time + QStringLiteral("  ");
        cursor.insertText(timeWords, format);
        timeLength = static_cast<int>(timeWords.size());
    }
    // What does not fit the lines the block has ends with "…"; the time stays whole.
    elideToLines(*title, static_cast<int>(plan.layout.lines), timeLength);

    const double top = rect.top() + plan.insets.top;
    if (!symbol.empty() && environment_.symbols) {
        const QImage image =
            environment_.symbols->image(symbol, categoryColor, symbolSide, devicePixelRatio);
        if (!image.isNull())
            painter.drawImage(QPointF(rect.left() + insets.leading, top + 1), image);
    }
    const double firstLineHeight = static_cast<double>(plan.layout.lines) * lines.titleLine;
    painter.save();
    painter.translate(textLeft, top);
    const QRectF clip(0, 0, textWidth, std::min(firstLineHeight + 2, rect.bottom() - top));
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, textColor);
    title->documentLayout()->draw(&painter, context);
    painter.restore();

    if (plan.layout.words == BlockWords::titleThenTime)
        paintTimeLine(painter, face,
                      QRectF(rect.left() + insets.leading, top + firstLineHeight + lines.gap,
                             rect.width() - insets.leading - insets.trailing, lines.timeLine),
                      time, timeColor, devicePixelRatio);
}

void BlockPainter::paintTimeLine(QPainter& painter, const BlockFace& face, const QRectF& line,
                                 const QString& time, const QColor& color,
                                 double devicePixelRatio) const {
    const QFont font = environment_.type().font(TextStyle::caption2);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(color);
    double x = line.left();
    QString words = time;
    if (face.status) {
        words += QStringLiteral(" · ");
        painter.drawText(QPointF(x, line.top() + metrics.ascent()), words);
        x += metrics.horizontalAdvance(words);
        if (face.status->repeats && environment_.symbols) {
            const QImage repeat = environment_.symbols->image(
                "repeat", color, metrics.height() * 0.8, devicePixelRatio);
            if (!repeat.isNull()) {
                painter.drawImage(QPointF(x, line.top() + metrics.height() * 0.1), repeat);
                x += repeat.deviceIndependentSize().width() + metrics.horizontalAdvance(' ');
            }
        }
        words = QString::fromStdString(face.status->text);
    }
    const double room = std::max(0.0, line.right() - x);
    painter.drawText(QRectF(x, line.top(), room, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     metrics.elidedText(words, Qt::ElideRight, room));
}

} // namespace norvalle
