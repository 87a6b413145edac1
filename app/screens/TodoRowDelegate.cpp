/*
 * Measures and paints the rows of the to-do list, and gives out the rectangles where widgets can
 * be laid over them. height() reserves the space, and the rectangle methods divide the same space
 * again from a row's rectangle, so the two sides have to change together. Which row is chosen or
 * hovered, and how large the widgets are, is asked through `reach_` at each call and not stored
 * here. A change in those answers therefore shows only once the view measures or paints again.
 */
#include "app/screens/TodoRowDelegate.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/BookmarkRibbon.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/screens/ThingLinePainter.hpp"
#include "core/agenda/Offers.hpp"

#include <QFontMetricsF>

namespace norvalle {
namespace {

// These lengths enter both the measuring and the rectangles, so changing one here moves both.
constexpr double rowPadX = 10;
// The row's own padding and its stack's, above and below the line.
constexpr double rowPadY = 3 + 4;
constexpr double actionsGap = 8;
constexpr double actionsBottom = 6;
constexpr double actionsIndent = 40;
constexpr double dividerIndent = 50;
constexpr double titleAbove = 16;
constexpr double titleBelow = 6;
constexpr double offerBelow = 8;
constexpr double todoRibbonWidth = 11;
constexpr double todoRibbonHeight = 20;

QFont groupTitleFont(const ViewEnvironment& environment) {
    return environment.type().font(TextStyle::subheadline, QFont::DemiBold);
}

// Takes the text colour at 12 per cent opacity, so the divider goes with the text of the current
// look.
QColor dividerColor(const ViewEnvironment& environment) {
    QColor color = primaryTextColor(environment);
    color.setAlphaF(0.12f);
    return color;
}

} // namespace

// `rows` is kept by reference and must outlive the delegate. The functions of `reach` are called
// without a check, so each must be set.
TodoRowDelegate::TodoRowDelegate(AppModel& model, ViewEnvironment environment,
                                 const TodoListModel& rows, Reach reach, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), environment_(std::move(environment)), rows_(rows),
      reach_(std::move(reach)) {}

// For a list 400 wide this gives 400 - 24 - 20 - 40 = 316, the same width as actionsRect(); a list
// narrower than the 84 of paddings and indent gives 0, not a negative width.
int TodoRowDelegate::actionsWidth(int listWidth) {
    return std::max(0, int(listWidth - 2 * listPadding - 2 * rowPadX - actionsIndent));
}

// With nothing chosen the optional is empty and equals no key.
bool TodoRowDelegate::isChosen(const TodoRow& row) const {
    return row.kind == TodoRow::Kind::thing && reach_.chosen() == row.key;
}

bool TodoRowDelegate::offersBookmark(const Entry& entry) const {
    return Offers::make(entry.cycle(), entry.tracker().rule).bookmark;
}

// The 1 added to titles and things is the last pixel that groundRect() leaves out.
int TodoRowDelegate::height(const TodoRow& row, int width) const {
    switch (row.kind) {
    case TodoRow::Kind::backupOffer:
        return reach_.offerHeight(int(width - 2 * listPadding)) + int(offerBelow);
    case TodoRow::Kind::groupTitle:
        return int(std::ceil(titleAbove + QFontMetricsF(groupTitleFont(environment_)).height() +
                             titleBelow)) +
               1;
    case TodoRow::Kind::thing: {
        double height = 2 * rowPadY + ThingLinePainter::height(environment_);
        if (isChosen(row))
            height += actionsGap + reach_.actionsHeight(actionsWidth(width)) + actionsBottom;
        return int(std::ceil(height)) + 1;
    }
    }
    return 0;
}

QSize TodoRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    // The height of the offer and of the buttons depends on the width, so the width comes from the
    // list itself and not from the style option.
    const int width = reach_.listWidth();
    return QSize(width, height(rows_.row(index.row()), width));
}

QRectF TodoRowDelegate::groundRect(const QRect& rowRect) const {
    return QRectF(rowRect).adjusted(listPadding, 0, -listPadding, -1);
}

QRectF TodoRowDelegate::lineRect(const QRect& rowRect) const {
    const QRectF ground = groundRect(rowRect);
    return QRectF(ground.left() + rowPadX, ground.top() + rowPadY, ground.width() - 2 * rowPadX,
                  ThingLinePainter::height(environment_));
}

QRectF TodoRowDelegate::ribbonRect(const QRect& rowRect) const {
    const QRectF line = lineRect(rowRect);
    return QRectF(line.right() - todoRibbonWidth, line.center().y() - todoRibbonHeight / 2,
                  todoRibbonWidth, todoRibbonHeight);
}

// In the 87 high row above, the room starts at 7 + 30 + 8 = 45 and runs to 86 - 7 + 4 - 6 = 77;
// the 4 gives back the stack's part of the lower padding. A row that is not chosen ends before its
// own start here, and the maximum turns that into an empty room.
QRectF TodoRowDelegate::actionsRect(const QRect& rowRect) const {
    const QRectF line = lineRect(rowRect);
    const QRectF ground = groundRect(rowRect);
    const double top = line.bottom() + actionsGap;
    return QRectF(line.left() + actionsIndent, top, line.width() - actionsIndent,
                  std::max(0.0, ground.bottom() - rowPadY + 4 - actionsBottom - top));
}

// Takes off the same 8 below that height() added, which leaves the card exactly the height it
// asked for.
QRect TodoRowDelegate::offerRect(const QRect& rowRect) const {
    return rowRect.adjusted(int(listPadding), 0, -int(listPadding), -int(offerBelow));
}

// The offer's row paints nothing, since a widget covers it. Saving and restoring keeps the pen,
// brush and font set here from reaching the next row.
void TodoRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const TodoRow& row = rows_.row(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (row.kind == TodoRow::Kind::groupTitle)
        paintTitle(*painter, option.rect, row);
    else if (row.kind == TodoRow::Kind::thing)
        paintThing(*painter, option.rect, row);
    painter->restore();
}

void TodoRowDelegate::paintTitle(QPainter& painter, const QRectF& rect, const TodoRow& row) const {
    const QFont font = groupTitleFont(environment_);
    const QFontMetricsF metrics(font);
    const QRectF text(rect.left() + listPadding + rowPadX, rect.top() + titleAbove,
                      rect.width() - 2 * (listPadding + rowPadX), metrics.height());
    painter.setFont(font);
    painter.setPen(secondaryTextColor(environment_));
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(QString::fromStdString(row.title), Qt::ElideRight, text.width()));
    painter.fillRect(
        QRectF(rect.left() + listPadding, rect.bottom(), rect.width() - 2 * listPadding, 1),
        dividerColor(environment_));
}

void TodoRowDelegate::paintThing(QPainter& painter, const QRectF& rect, const TodoRow& row) const {
    const QRect rowRect = rect.toRect();
    const Entry& entry = *row.entry;
    const bool chosen = isChosen(row);
    if (chosen) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(environment_.color(ColorTokens::petrol, 0.12));
        painter.drawRoundedRect(groundRect(rowRect), 8, 8);
    }
    const QRectF line = lineRect(rowRect);
    const bool hovered = reach_.hovered() == row.key;
    // An unchosen row shows its ribbon if the entry can be bookmarked and either is already or
    // lies under the pointer.
    const bool ribbon = !chosen && offersBookmark(entry) && (entry.cycle().bookmarked || hovered);
    // The chosen row's buttons and bookmark are widgets over the line's end.
    const double trailing = chosen ? reach_.chosenTrailing() + 8.0 : todoRibbonWidth + 8;
    ThingLinePainter(environment_, entry, model_.forWhomName(entry.tracker()))
        .paint(painter, line.adjusted(0, 0, -trailing, 0));
    if (ribbon) {
        paintRibbon(painter, ribbonRect(rowRect), ribbonLook(entry.cycle().bookmarked, hovered),
                    environment_.scheme());
    }
    painter.fillRect(QRectF(rect.left() + listPadding + dividerIndent, rect.bottom(),
                            rect.width() - 2 * listPadding - dividerIndent, 1),
                     dividerColor(environment_));
}

// The sentence of a thing comes from the same painter class, given the same inputs, as its drawn
// line.
QString TodoRowDelegate::describe(const TodoRow& row) const {
    switch (row.kind) {
    case TodoRow::Kind::backupOffer:
        return environment_.text("backup.offer.title");
    case TodoRow::Kind::groupTitle:
        return QString::fromStdString(row.title);
    case TodoRow::Kind::thing:
        return ThingLinePainter(environment_, *row.entry, model_.forWhomName(row.entry->tracker()))
            .description();
    }
    return {};
}

} // namespace norvalle
