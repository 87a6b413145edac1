#include "app/pile/PileRowDelegate.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/PileListModel.hpp"
#include "app/pile/PileLook.hpp"
#include "app/pile/PileTexts.hpp"
#include "app/presentation/RhythmTexts.hpp"
#include "app/presentation/gui/BookmarkRibbon.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/OnceMark.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "core/agenda/Offers.hpp"

#include <QPainterPath>

namespace norvalle {
namespace {

using PileLook::Tone;

constexpr double cardRadius = 12;
constexpr double padX = 12;
constexpr double padY = 10;
constexpr double badge = 28;
constexpr double gap = 10;
constexpr double chevronRoom = 14;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

double lineHeight(const QFont& font) {
    return QFontMetricsF(font).height();
}

bool isOnce(const Tracker& tracker) {
    return !repeats(tracker.rule.schedule);
}

} // namespace

PileRowDelegate::PileRowDelegate(AppModel& model, ViewEnvironment environment,
                                 const PileListModel& rows,
                                 std::function<int(const PileRow&, int width)> widgetHeight,
                                 QObject* parent)
    : QStyledItemDelegate(parent), model_(model), environment_(std::move(environment)), rows_(rows),
      widgetHeight_(std::move(widgetHeight)) {}

bool PileRowDelegate::isCurrentDone(const PanelViews::DoneItem& item) const {
    return model_.currentDoneItemId() == item.id;
}

int PileRowDelegate::doneButtonsHeight() const {
    const QFont font = environment_.type().font(TextStyle::body);
    return static_cast<int>(std::ceil(lineHeight(font) + 12 + 6));
}

QPoint PileRowDelegate::doneButtonsOrigin(const QRect& rowRect) const {
    return {rowRect.left() + static_cast<int>(padX + badge + gap),
            rowRect.bottom() - static_cast<int>(padY) - doneButtonsHeight() + 7};
}

int PileRowDelegate::height(const PileRow& row, int width) const {
    const TypeScale type = environment_.type();
    const double caption = lineHeight(type.font(TextStyle::caption));
    const double callout = lineHeight(type.font(TextStyle::callout, QFont::DemiBold));
    switch (row.kind) {
    case PileRow::Kind::backupOffer:
    case PileRow::Kind::emptyPile:
    case PileRow::Kind::focusCard:
        return widgetHeight_(row, width);
    case PileRow::Kind::sectionTitle:
        return static_cast<int>(std::ceil((row.isFirst ? 4 : 14) + caption));
    case PileRow::Kind::note: {
        const QFontMetricsF metrics(type.font(TextStyle::body));
        const QRectF text = metrics.boundingRect(QRectF(0, 0, std::max(1, width - 8), 10000),
                                                 Qt::AlignHCenter | Qt::TextWordWrap, q(row.text));
        return static_cast<int>(std::ceil(text.height() + 80));
    }
    case PileRow::Kind::card: {
        double lines = callout + 1 + caption;
        const PanelView view = model_.session().panelView();
        if ((view == PanelView::planned || view == PanelView::estimated) &&
            PileTexts::sequel(model_, *environment_.texts, *row.entry)) {
            lines += 1 + caption;
        }
        return static_cast<int>(std::ceil(std::max(badge, lines) + 2 * padY));
    }
    case PileRow::Kind::done: {
        double lines = callout + 1 + caption;
        if (PileTexts::doneNextLine(model_, *environment_.texts, *row.doneItem)) {
            lines += 1 + lineHeight(type.font(TextStyle::caption, QFont::DemiBold));
        }
        if (isCurrentDone(*row.doneItem)) {
            lines += doneButtonsHeight();
        }
        return static_cast<int>(std::ceil(std::max(badge, lines) + 2 * padY));
    }
    }
    return 0;
}

QSize PileRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const int width = option.rect.width() > 0 ? option.rect.width() : 300;
    return {width, height(rows_.row(index.row()), width)};
}

void PileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const PileRow& row = rows_.row(index.row());
    const QRectF rect = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (row.kind) {
    case PileRow::Kind::card:
        paintCard(*painter, rect, *row.entry, option.state & QStyle::State_MouseOver);
        break;
    case PileRow::Kind::done:
        paintDone(*painter, rect, *row.doneItem);
        break;
    case PileRow::Kind::sectionTitle:
        paintTitle(*painter, rect, row);
        break;
    case PileRow::Kind::note:
        paintNote(*painter, rect, row);
        break;
    default:
        break;
    }
    painter->restore();
}

void PileRowDelegate::paintEntryTitle(QPainter& painter, QPointF origin, double width,
                                      const Tracker& tracker) const {
    const QFont font = environment_.type().font(TextStyle::callout, QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const auto forWhom = model_.forWhomName(tracker);
    double pill = 0;
    QString pillText;
    const QFont pillFont = environment_.type().font(TextStyle::caption, QFont::DemiBold);
    if (forWhom) {
        pillText = q(*forWhom);
        pill = std::min(width / 2, QFontMetricsF(pillFont).horizontalAdvance(pillText) + 12);
    }
    std::optional<DrawnOnceMark> once;
    if (isOnce(tracker)) {
        once = OnceMark::drawn(
            OnceMark::key(environment_, tracker.category, false, paintRatio(painter)),
            environment_.type());
    }
    const double onceWidth = once ? once->size().width() + 6 : 0;
    const QString title = metrics.elidedText(q(tracker.title), Qt::ElideRight,
                                             std::max(0.0, width - pill - onceWidth));
    painter.setFont(font);
    painter.setPen(environment_.color(ColorTokens::petrolDeep));
    painter.drawText(QRectF(origin, QSizeF(width, metrics.height())),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    double x = origin.x() + metrics.horizontalAdvance(title) + 6;
    if (once) {
        const double y =
            origin.y() + metrics.ascent() + once->belowBaseline - once->size().height();
        painter.drawImage(QPointF(x, y), once->image);
        x += onceWidth;
    }
    if (forWhom) {
        const QFontMetricsF pillMetrics(pillFont);
        const QRectF box(x, origin.y() + (metrics.height() - pillMetrics.height() - 2) / 2, pill,
                         pillMetrics.height() + 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::coral, 0.14));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(pillFont);
        painter.setPen(environment_.color(ColorTokens::coralText));
        painter.drawText(box, Qt::AlignCenter,
                         pillMetrics.elidedText(pillText, Qt::ElideRight, pill - 12));
    }
}

double PileRowDelegate::callChipWidth() const {
    const QFont font = environment_.type().font(TextStyle::caption, QFont::DemiBold);
    return PileLook::symbolLineWidth("phone.fill", environment_.text("card.call"), font) + 14;
}

void PileRowDelegate::paintCallChip(QPainter& painter, QPointF origin) const {
    const QFont font = environment_.type().font(TextStyle::caption, QFont::DemiBold);
    const double height = lineHeight(font) + 2;
    const QRectF chip(origin, QSizeF(callChipWidth(), height));
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::petrol, 0.14));
    painter.drawRoundedRect(chip, height / 2, height / 2);
    PileLook::paintSymbolLine(painter, environment_, origin + QPointF(7, 1), chip.width() - 14,
                              "phone.fill", environment_.text("card.call"), font,
                              environment_.color(ColorTokens::petrol));
}

void PileRowDelegate::paintCard(QPainter& painter, const QRectF& rect, const Entry& entry,
                                bool hovered) const {
    const TypeScale type = environment_.type();
    // Shadow, then the paper.
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::petrolDeep, hovered ? 0.22 : 0.08));
    painter.drawRoundedRect(rect.adjusted(0, hovered ? 2 : 1, 0, hovered ? 2 : 1), cardRadius,
                            cardRadius);
    painter.setBrush(environment_.color(ColorTokens::paper, 0.85));
    painter.drawRoundedRect(rect, cardRadius, cardRadius);
    QPainterPath shape;
    shape.addRoundedRect(rect, cardRadius, cardRadius);
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(rect.left(), rect.top(), 4, rect.height()),
                     environment_.categoryColor(entry.tracker.category));
    painter.restore();

    paintCategoryBadge(painter, environment_, entry.tracker.category,
                       QRectF(rect.left() + padX, rect.center().y() - badge / 2, badge, badge));
    const double x = rect.left() + padX + badge + gap;
    const double width = rect.right() - padX - chevronRoom - gap - x;
    const QFont titleFont = type.font(TextStyle::callout, QFont::DemiBold);
    const QFont caption = type.font(TextStyle::caption);
    double y = rect.top() + padY;
    paintEntryTitle(painter, QPointF(x, y), width, entry.tracker);
    y += lineHeight(titleFont) + 1;

    const bool late = entry.cycle.status == Status::overdue && !entry.cycle.snoozed;
    const QColor lineColor = late ? environment_.color(ColorTokens::coralText)
                                  : PileLook::textColor(environment_, Tone::secondary);
    const bool call = Offers::make(entry.cycle, entry.tracker.rule).call;
    const double chip = call ? callChipWidth() + 6 : 0;
    const QFontMetricsF captionMetrics(caption);
    const CalendarDate today = model_.today();
    QString summary = q(PileTexts::summaryText(*environment_.texts, entry, today, true));
    if (captionMetrics.horizontalAdvance(summary) > width - chip) {
        // The rhythm goes before the call chip shrinks.
        summary = q(PileTexts::summaryText(*environment_.texts, entry, today, false));
    }
    const double used = PileLook::paintSymbolLine(painter, environment_, QPointF(x, y),
                                                  width - chip, {}, summary, caption, lineColor);
    if (call) {
        paintCallChip(painter, QPointF(x + used + 6, y - 1));
    }
    y += lineHeight(caption) + 1;
    if (const auto sequel = PileTexts::sequel(model_, *environment_.texts, entry)) {
        const QColor color = sequel->symbol == "repeat"
                                 ? environment_.color(ColorTokens::petrol)
                                 : PileLook::textColor(environment_, Tone::secondary);
        PileLook::paintSymbolLine(painter, environment_, QPointF(x, y), width,
                                  sequel->symbol.value_or(""), q(sequel->text), caption, color);
    }

    const QFont chevronFont = type.font(TextStyle::caption, QFont::DemiBold);
    const double side = lineHeight(chevronFont) * 0.8;
    const QImage chevron = environment_.symbols->image(
        "chevron.down", PileLook::textColor(environment_, Tone::tertiary), side,
        paintRatio(painter));
    if (!chevron.isNull()) {
        painter.drawImage(
            QRectF(rect.right() - padX - side, rect.center().y() - side / 2, side, side), chevron);
    }
    if (entry.cycle.bookmarked) {
        paintRibbon(painter, QRectF(rect.right() - 34 - 11, rect.top(), 11, 20),
                    ribbonLook(true, false), environment_.scheme());
    }
}

void PileRowDelegate::paintDone(QPainter& painter, const QRectF& rect,
                                const PanelViews::DoneItem& item) const {
    const TypeScale type = environment_.type();
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::paper, 0.85));
    painter.drawRoundedRect(rect, cardRadius, cardRadius);
    const bool current = isCurrentDone(item);
    if (model_.session().chosenTrackerId() == item.entry.tracker.id) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol, current ? 1.0 : 0.35), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), cardRadius - 1, cardRadius - 1);
    }
    const double x = rect.left() + padX + badge + gap;
    const double width = rect.right() - padX - chevronRoom - gap - x;
    const QFont titleFont = type.font(TextStyle::callout, QFont::DemiBold);
    const QFont caption = type.font(TextStyle::caption);
    const double textHeight = lineHeight(titleFont) + 1 + lineHeight(caption);
    paintCategoryBadge(
        painter, environment_, item.entry.tracker.category,
        QRectF(rect.left() + padX, rect.top() + padY + (textHeight - badge) / 2, badge, badge));
    double y = rect.top() + padY;
    paintEntryTitle(painter, QPointF(x, y), width, item.entry.tracker);
    y += lineHeight(titleFont) + 1;
    PileLook::paintSymbolLine(painter, environment_, QPointF(x, y), width, {},
                              q(PileTexts::doneLineText(*environment_.texts, item)), caption,
                              PileLook::textColor(environment_, Tone::secondary));
    y += lineHeight(caption) + 1;
    if (const auto next = PileTexts::doneNextLine(model_, *environment_.texts, item)) {
        PileLook::paintSymbolLine(painter, environment_, QPointF(x, y), width,
                                  next->symbol.value_or(""), q(next->text),
                                  type.font(TextStyle::caption, QFont::DemiBold),
                                  environment_.color(ColorTokens::petrol));
    }
    const QFont check = type.font(TextStyle::caption, QFont::Bold);
    const double side = lineHeight(check) * 0.9;
    const QColor color = item.isPresumed ? PileLook::textColor(environment_, Tone::tertiary)
                                         : environment_.color(ColorTokens::petrol);
    const QImage mark = environment_.symbols->image("checkmark", color, side, paintRatio(painter));
    if (!mark.isNull()) {
        painter.drawImage(QRectF(rect.right() - padX - side,
                                 rect.top() + padY + (textHeight - side) / 2, side, side),
                          mark);
    }
}

void PileRowDelegate::paintTitle(QPainter& painter, const QRectF& rect, const PileRow& row) const {
    const QFont font = environment_.type().font(TextStyle::caption, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(PileLook::textColor(environment_, Tone::secondary));
    const QRectF text = rect.adjusted(6, row.isFirst ? 4 : 14, 0, 0);
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignTop,
        QFontMetricsF(font).elidedText(q(row.text).toUpper(), Qt::ElideRight, text.width()));
}

void PileRowDelegate::paintNote(QPainter& painter, const QRectF& rect, const PileRow& row) const {
    painter.setFont(environment_.type().font(TextStyle::body));
    painter.setPen(PileLook::textColor(environment_, Tone::secondary));
    painter.drawText(rect.adjusted(4, 40, -4, -40),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, q(row.text));
}

QString PileRowDelegate::describe(const PileRow& row) const {
    const LocaleTexts& texts = *environment_.texts;
    QStringList parts;
    switch (row.kind) {
    case PileRow::Kind::card:
    case PileRow::Kind::focusCard: {
        const Entry& entry = *row.entry;
        parts << q(entry.tracker.title);
        if (const auto forWhom = model_.forWhomName(entry.tracker)) {
            parts << q(texts.phrases().sentence("detail.forWhom", {*forWhom}));
        }
        parts << q(PileTexts::summaryText(texts, entry, model_.today(), true));
        if (const auto sequel = PileTexts::sequel(model_, texts, entry)) {
            parts << q(sequel->text);
        }
        break;
    }
    case PileRow::Kind::done:
        parts << q(row.doneItem->entry.tracker.title)
              << q(PileTexts::doneLineText(texts, *row.doneItem));
        if (const auto next = PileTexts::doneNextLine(model_, texts, *row.doneItem)) {
            parts << q(next->text);
        }
        break;
    default:
        parts << q(row.text);
        break;
    }
    parts.removeAll(QString());
    return parts.join(". ");
}

} // namespace norvalle
