// A month day: its number, items, overflow button, clicks, menu and drops.
#include "app/screens/DayCell.hpp"

#include "app/agenda/HiddenEventsMark.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/gui/FittedFont.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/DayItemRow.hpp"
#include "app/screens/DayItems.hpp"
#include "app/screens/MonthLayout.hpp"

#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace norvalle {
namespace {

// Shows one day of the month as a stack of header, band space, item rows and a closing stretch. A
// new day, a resize or a change of look ends in a refresh, which throws the rows away, reads the
// model's items again and lets the month layout decide how many fit; the rest are counted on the
// overflow button. A row that is pulled hands its payload back to the cell, which runs the drag,
// and the cell that receives the drop passes payload and day to the model. Painting lies under the
// child widgets and depends on the stored day and the drop flag.
constexpr int cellPadding = 4;
constexpr int cellSpacing = 3;
constexpr int headerHeight = 26;
constexpr int numberSize = 24;
constexpr int headerSpacing = 2;
// Room beside the overflow button's text, each side.
constexpr int moreMargin = 3;

// Works on its own copy. The empty check comes first because there is no first character to
// replace in an empty text.
QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

// The model and the block drawing are kept by reference, so both must outlive the cell. The item
// rows come later, from refresh.
DayCell::DayCell(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
                 QWidget* parent)
    : QWidget(parent), model_(model), environment_(std::move(environment)), drawing_(drawing) {
    setAcceptDrops(true);
    setMinimumHeight(static_cast<int>(MonthLayout::minimumRowHeight));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(cellPadding, cellPadding, cellPadding, cellPadding);
    layout_->setSpacing(cellSpacing);
    // The grid gives the cell its size; what it shows fits to it, never the other way.
    layout_->setSizeConstraint(QLayout::SetNoConstraint);

    auto* header = new QWidget(this);
    header->setFixedHeight(headerHeight);
    headerRow_ = new QHBoxLayout(header);
    headerRow_->setContentsMargins(0, 0, 0, 0);
    headerRow_->setSpacing(headerSpacing);
    number_ = new QPushButton(header);
    number_->setFlat(true);
    number_->setFixedSize(numberSize, numberSize);
    headerRow_->addWidget(number_);
    headerRow_->addStretch();
    layout_->addWidget(header);

    // Besides holding the bands' room, this widget marks the place after which refresh inserts the
    // rows.
    bandSpace_ = new QWidget(this);
    bandSpace_->setFixedHeight(0);
    layout_->addWidget(bandSpace_);

    // Belongs to no layout yet: refresh puts it under the rows or in the header, depending on the
    // fit.
    more_ = new QPushButton(this);
    more_->setFlat(true);
    more_->hide();
    // Stays the last entry, as rows and button are inserted before it, and so pushes them to the
    // top.
    layout_->addStretch();

    // The day is read at the click, so the connection made here stays right after each setDay.
    connect(number_, &QPushButton::clicked, this, [this] { model_.openDay(day_.day); });
    connect(more_, &QPushButton::clicked, this, [this] { model_.openDay(day_.day); });
    followLook(*this, environment_, [this] { applyLook(); });
    applyLook();
    // Rows grow with the text size: the cell fits them again.
    whenLookChanges(*this, environment_, [this] { refresh(); });
}

// The day is stored first because applyLook and refresh both read it. The refresh is called
// outright, since a new day need not change the cell's size and so may bring no resize event.
void DayCell::setDay(const Day& day) {
    day_ = day;
    number_->setText(QString::number(day.day.day()));
    number_->setAccessibleName(
        capitalised(QString::fromStdString(environment_.texts->dates().longText(day.day))));
    bandSpace_->setFixedHeight(static_cast<int>(day.reserved));
    applyLook();
    refresh();
}

void DayCell::applyLook() {
    const TypeScale type = environment_.type();
    QFont numberFont = type.font(TextStyle::callout, day_.isToday ? QFont::Bold : QFont::Medium);
    // Two digits shrink to fit the frame, however large the text size.
    number_->setFont(fontFitting(numberFont, {QStringLiteral("28")}, numberSize - 4));
    QPalette numberPalette = number_->palette();
    // Today wins over being outside the month: its number stands on the filled circle and keeps
    // full opacity, while other days outside the month are drawn at 0.6.
    QColor numberColor = primaryTextColor(environment_);
    if (day_.isToday)
        numberColor = environment_.color(ColorTokens::onColor);
    else if (!day_.inMonth)
        numberColor = secondaryTextColor(environment_);
    if (!day_.isToday && !day_.inMonth)
        numberColor.setAlphaF(0.6f);
    numberPalette.setColor(QPalette::ButtonText, numberColor);
    number_->setPalette(numberPalette);
    QPalette morePalette = more_->palette();
    morePalette.setColor(QPalette::ButtonText, secondaryTextColor(environment_));
    more_->setPalette(morePalette);
    update();
}

void DayCell::refresh() {
    for (DayItemRow* row : rows_) {
        layout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    // The button may be in either layout from the last refresh; removing it from the one that does
    // not hold it does nothing.
    layout_->removeWidget(more_);
    headerRow_->removeWidget(more_);

    std::vector<DayItem> items = dayItems(model_, day_.day);
    const MonthLayout::CellFit fit =
        MonthLayout::fitCellItems(height(), day_.reserved, static_cast<std::int64_t>(items.size()),
                                  itemPitch(environment_), day_.hiddenBands);
    // Header and band space are entries 0 and 1, so the first row goes in at 2. With three rows
    // the button under them lands at 5, still before the stretch.
    int at = layout_->indexOf(bandSpace_) + 1;
    // Items are moved out by index, which relies on the fit showing no more items than it was
    // given.
    for (std::int64_t i = 0; i < fit.shown; ++i) {
        auto* row = new DayItemRow(model_, environment_, drawing_,
                                   std::move(items[static_cast<std::size_t>(i)]), this);
        row->onDragPulled([this](const QString& payload) { startDrag(payload); });
        layout_->insertWidget(at++, row);
        rows_.push_back(row);
    }
    if (fit.moreInHeader)
        headerRow_->addWidget(more_, 0, Qt::AlignRight | Qt::AlignVCenter);
    else
        layout_->insertWidget(at, more_, 0, Qt::AlignLeft);
    showMore(fit.more, fit.moreInHeader);
}

// Adds the same gap the layout puts between rows, so the count that fits agrees with what is laid
// out.
double DayCell::itemPitch(const ViewEnvironment& environment) {
    return DayItemRow::heightAt(environment) + cellSpacing;
}

// A count of zero or less hides the button; its texts and width are still set.
void DayCell::showMore(std::int64_t count, bool inHeader) {
    more_->setVisible(count > 0);
    const auto number = static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
    const QString words = leftOutCountText(environment_, number);
    more_->setAccessibleName(words);
    more_->setToolTip(words);
    // "+N", in a smaller font where a narrow cell, or the room beside the number, is
    // too narrow for it: the count is always drawn whole.
    const QString shown = leftOutCountText(environment_, number, true);
    QFont font = environment_.type().font(TextStyle::caption2, QFont::DemiBold);
    // Holds the font by reference, so the last call, after the font may have shrunk, measures the
    // font really used.
    const auto widthFor = [&](const QString& text) {
        return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) +
               2 * moreMargin;
    };
    // A cell 100 wide leaves 92 under the rows, but 66 in the header, where the number takes 24
    // and the gap 2.
    const int room = width() - 2 * cellPadding - (inHeader ? numberSize + headerSpacing : 0);
    if (widthFor(shown) > room)
        font = fontFitting(font, {shown}, std::max(room - 2 * moreMargin, 1));
    more_->setFont(font);
    more_->setText(shown);
    // Sized to its text: the style's least button width would widen a narrow cell.
    more_->setFixedWidth(std::min(widthFor(shown), std::max(0, room)));
}

// The height decides how many rows fit and the width how the overflow count is drawn, so both need
// a new fit.
void DayCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void DayCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Today's tint replaces the weekday one; the two are not laid over each other.
    if (day_.isToday)
        painter.fillRect(rect(), environment_.color(ColorTokens::petrol, 0.05));
    else if (day_.day.weekday() >= 6)
        painter.fillRect(rect(), environment_.color(ColorTokens::cream, 0.4));
    if (day_.isToday) {
        // The number is a child of the header, so its corner has to be mapped into the cell's
        // coordinates.
        const QRect circle(number_->mapTo(this, QPoint(0, 0)), number_->size());
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::petrol));
        painter.drawEllipse(circle);
    }
    painter.fillRect(QRectF(width() - 1, 0, 1, height()), [&] {
        QColor line = secondaryTextColor(environment_);
        line.setAlphaF(0.12f);
        return line;
    }());
    if (dropTarget_) {
        QPainterPath outline;
        // Drawn one pixel inside the edge, so the two pixel pen stays whole within the cell.
        outline.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
        painter.strokePath(outline, QPen(environment_.color(ColorTokens::petrol), 2));
    }
}

// Presses on an item do not get here, because the row accepts them.
void DayCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        clearDaySelection(model_);
    QWidget::mousePressEvent(event);
}

void DayCell::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        openNewEventOn(model_, day_.day);
}

// Also answers for rows whose item has no selection, as they ignore the event and it passes up to
// the cell. The menu opens without blocking and deletes itself on closing.
void DayCell::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(environment_.text("menu.newEvent")), &QAction::triggered, this,
            [this] { openNewEventOn(model_, day_.day); });
    menu->popup(event->globalPos());
}

// The drag owns the data, and exec returns when the drag ends. Its result is not needed here: the
// cell dropped on starts the move.
void DayCell::startDrag(const QString& payload) {
    auto* data = new QMimeData;
    data->setText(payload);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

// The timer is bound to the model and captures text and day by value, so the move still runs if
// this cell or the drag's data is gone by then. True means the drop was taken, not that the event
// has moved.
bool DayCell::takeDrop(const QMimeData* data, bool fromThisApplication) {
    if (!fromThisApplication || !data || !data->hasText())
        return false;
    // The move reloads the agenda, which may remake this cell: it runs after the drop.
    QTimer::singleShot(0, &model_,
                       [model = &model_, text = data->text().toStdString(), day = day_.day] {
                           model->dropEventPayload(text, day);
                       });
    return true;
}

// Qt gives a source just for drags begun in this application. Refused drags leave the flag unset,
// so no outline appears.
void DayCell::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == nullptr || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    dropTarget_ = true;
    update();
    event->acceptProposedAction();
}

void DayCell::dragLeaveEvent(QDragLeaveEvent*) {
    dropTarget_ = false;
    update();
}

void DayCell::dropEvent(QDropEvent* event) {
    // Cleared here as well, since a drop is not followed by a leave event.
    dropTarget_ = false;
    update();
    if (takeDrop(event->mimeData(), event->source() != nullptr))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace norvalle
