// The hour rows of the choose-a-day form.
#include "app/pile/DayHours.hpp"

#include "app/pile/TakenBlock.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace norvalle {

namespace {

constexpr double hourLabelWidth = 44;
constexpr double takenMinimumHeight = 34;
constexpr double fadedOpacity = 0.5;

QString cssRgba(const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF());
}

} // namespace

DayHours::DayHours(const ViewEnvironment& environment, std::function<void(WallTime)> pick,
                   QWidget* parent)
    : QWidget(parent), environment_(environment), pick_(std::move(pick)),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // Fonts, colours and icons are fixed when a row is made, so a new look needs new rows; before
    // the first setHours there are none to remake.
    whenLookChanges(*this, environment_, [this] {
        if (shown_)
            rebuild();
    });
}

void DayHours::setHours(Hours hours) {
    // Without the shown_ test, a first call with hours equal to the default ones would return here
    // and the column would never be filled.
    if (shown_ && hours == hours_)
        return;
    // Stored before the rebuild, since makeRow and makeButton read hours_ rather than take it as
    // an argument.
    hours_ = std::move(hours);
    shown_ = true;
    rebuild();
}

void DayHours::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop because a rebuild may run inside the click of one
            // of these buttons, which must outlive its own signal. Until then the old row is
            // hidden, so it does not show beside the new ones.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting it does not delete its widget.
        // The stretch at the end has no widget and ends here.
        delete item;
    }
    // The rows hold bare pointers to widgets that are now on their way out; the widgets belong to
    // their Qt parents, not to rows_.
    rows_.clear();
    for (std::int64_t hour = hours_.span.first; hour < hours_.span.last; ++hour) {
        rows_.push_back(makeRow(hour));
        column_->addWidget(rows_.back().widget);
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        QPalette colors = divider->palette();
        colors.setColor(QPalette::WindowText, secondaryTextColor(environment_).lighter(130));
        divider->setPalette(colors);
        column_->addWidget(divider);
    }
    column_->addStretch(1);
}

DayHours::Row DayHours::makeRow(std::int64_t hour) {
    Row row;
    row.hour = hour;
    row.widget = new QWidget(this);
    auto* line = new QHBoxLayout(row.widget);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    auto* label = new PlainLabel(QString::fromStdString(environment_.texts->dates().hourText(hour)),
                                 row.widget);
    label->setFont(environment_.type().font(TextStyle::caption));
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, secondaryTextColor(environment_));
    label->setPalette(colors);
    label->setFixedWidth(int(environment_.type().scaled(hourLabelWidth)));
    line->addWidget(label, 0, Qt::AlignVCenter);
    // A free hour returns early with its button, so its blocks stay empty and it is never faded.
    if (hours_.free.contains(hour)) {
        row.button = makeButton(hour, row.widget);
        line->addWidget(row.button, 1);
        return row;
    }
    auto* taken = new QWidget(row.widget);
    // At least the blocks' own height, however many start in the hour.
    taken->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* stack = new QVBoxLayout(taken);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (const GridBlock& block : hours_.blocks) {
        // A block is listed only under the hour it starts in: one from 09:30 to 10:30 (570 to 630)
        // stands in row 9, as row 10 takes starts from 600 to 659. Row 10 is then not free but
        // holds no block, and is faded.
        if (block.start.minutes < hour * 60 || block.start.minutes >= hour * 60 + 60)
            continue;
        row.blocks.push_back(new TakenBlock(environment_, block, taken));
        stack->addWidget(row.blocks.back());
    }
    // An explicit minimum stands in for the stack's, and the scroll area shrinks its content
    // to its minimum: it must hold every block whole.
    taken->setMinimumHeight(std::max(int(environment_.type().scaled(takenMinimumHeight)),
                                     stack->minimumSize().height()));
    line->addWidget(taken, 1);
    row.faded = row.blocks.empty();
    if (row.faded) {
        auto* fade = new QGraphicsOpacityEffect(row.widget);
        fade->setOpacity(fadedOpacity);
        row.widget->setGraphicsEffect(fade);
    }
    return row;
}

QPushButton* DayHours::makeButton(std::int64_t hour, QWidget* parent) {
    const WallTime start{hour * 60};
    const std::string time = environment_.texts->dates().timeText(start.text());
    auto* button = new QPushButton(QString::fromStdString(time), parent);
    button->setObjectName("card.chooseDayAt");
    button->setAccessibleName(
        QString::fromStdString(environment_.phrases().sentence("card.chooseDayAt", {time})));
    // In a dialog, an auto-default button could be pressed by the Enter key, and a press here
    // picks an hour at once.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    const QColor tint = environment_.categoryColor(hours_.category);
    QColor wash = tint;
    wash.setAlphaF(0.12f);
    const QFont font = environment_.type().font(TextStyle::body);
    const double side = font.pointSizeF();
    button->setIcon(QIcon(QPixmap::fromImage(
        environment_.symbols->image("plus", tint, side, button->devicePixelRatioF()))));
    button->setIconSize(QSize(int(side), int(side)));
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: %1; "
                                         "background: %2; border: 1px solid %1; "
                                         "border-radius: 6px; padding: 5px 10px; }")
                              .arg(tint.name(), cssRgba(wash)));
    // The start is captured by value, so the click does not depend on rows_ or hours_, which a
    // rebuild replaces.
    connect(button, &QPushButton::clicked, this, [this, start] { pick_(start); });
    return button;
}

} // namespace norvalle
