#include "app/pile/PileCard.hpp"

#include "app/items/ItemClicks.hpp"
#include "app/items/ItemDrags.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/pile/CardActions.hpp"
#include "app/pile/CardButton.hpp"
#include "app/pile/CardLines.hpp"
#include "app/pile/DragLabel.hpp"
#include "app/pile/PileLook.hpp"
#include "app/pile/PileTexts.hpp"
#include "app/presentation/RhythmTexts.hpp"
#include "app/presentation/UnbrokenText.hpp"
#include "app/presentation/gui/AccessibleRow.hpp"
#include "app/presentation/gui/CategoryBadge.hpp"
#include "app/presentation/gui/Chip.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/QtText.hpp"
#include "app/presentation/gui/ThingTitle.hpp"
#include "app/views/BookmarkButton.hpp"
#include "app/views/DoneConfirmation.hpp"
#include "app/views/ThingMenu.hpp"
#include "core/agenda/Offers.hpp"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr int padding = 16;
constexpr double radius = 16;
// The ribbon stands 18 from the card's edge, 16 wide: what the content keeps clear of it
// at the trailing side, a gap included.
constexpr int ribbonWidth = 16;
constexpr int ribbonInset = 18;
constexpr int ribbonClearance = 26;

} // namespace

PileCard::PileCard(AppModel& model, ThingViewsModel& views, const ViewEnvironment& environment,
                   Entry entry, QWidget* parent)
    : QWidget(parent), model_(model), views_(views), environment_(environment),
      entry_(std::move(entry)) {
    setAttribute(Qt::WA_Hover);
    hover_ = new HoverFade([this] { update(); }, this);
    // Inside the list's viewport the labels would take the view's text role.
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding + 4);
    ribbon_ = new BookmarkButton(views_, environment_, entry_, false, ribbonWidth, 30, true, this);
    const std::string id = entry_.tracker().id;
    WeekDrag drag(model_, environment_, id, true);
    new ItemClicksFilter(
        *this, drag.actions(this, {[this, id] { model_.session().setChosenTrackerId(id); },
                                   [this, id] { model_.session().setSelectedTrackerId(id); },
                                   {},
                                   {}}));
    setCursor(drag.cursor());
    build();
    whenLookChanges(*this, environment_, [this] { build(); });
}

void PileCard::setEntry(Entry entry) {
    entry_ = std::move(entry);
    ribbon_->setEntry(entry_);
    setCursor(WeekDrag(model_, environment_, entry_.tracker().id, true).cursor());
    build();
}

void PileCard::build() {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    if (content_) {
        layout->removeWidget(content_);
        // Deleted on the next turn: a button of the old content may be what led here.
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(topRow(content_));
    column->addWidget(linesBlock(content_, *column));
    if (entry_.tracker().note && !entry_.tracker().note->empty()) {
        const QFont font = environment_.type().font(TextStyle::callout);
        const QColor secondary = PileLook::textColor(environment_, PileLook::Tone::secondary);
        QWidget* note =
            makeSymbolText(environment_, "note.text", secondary, qString(*entry_.tracker().note),
                           font, secondary, content_, 4);
        note->setAccessibleName(
            qString(environment_.phrases().sentence("card.note", {*entry_.tracker().note})));
        column->addWidget(note);
    }
    const bool drags = model_.showsTimeGrid();
    column->addWidget(new CardActions(
        model_, environment_, entry_, drags, [this] { confirmDone(); }, content_));
    const auto weekDrop = Offers::make(entry_.cycle(), entry_.tracker().rule).weekDrop;
    if (drags && weekDrop) {
        column->addWidget(new DragLabel(
            environment_, qString(PileTexts::dragLabelText(*environment_.texts, *weekDrop)),
            content_));
    }
    layout->addWidget(content_);
    // Shown now, so that the row's height counts it at once.
    if (isVisible()) {
        content_->show();
    }
    // The sizes measured while the content was hidden are stale.
    content_->layout()->invalidate();
    layout->invalidate();
    ribbon_->raise();
    updateGeometry();
}

QWidget* PileCard::topRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    const bool stacked = environment_.type().isAccessibility();
    auto* outer = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(stacked ? 10 : 12);
    auto* badgeAndHeader = new QHBoxLayout;
    badgeAndHeader->setSpacing(12);
    // Stacked, the title runs the row's width: it keeps clear of the ribbon in the corner,
    // as the buttons beside it do otherwise.
    if (stacked)
        badgeAndHeader->setContentsMargins(0, 0, ribbonClearance, 0);
    badgeAndHeader->addWidget(new CategoryBadge(environment_, entry_.tracker().category, 40, row),
                              0, Qt::AlignTop);
    auto* header = new QVBoxLayout;
    header->setSpacing(3);
    auto* title = new ThingTitle(environment_, entry_.tracker(), row);
    title->setTitleFont(TextStyle::title3, QFont::Bold);
    header->addWidget(title);
    if (const auto forWhom = model_.forWhomName(entry_.tracker())) {
        auto* line = PlainLabel::wrapped(
            qString(environment_.phrases().sentence("detail.forWhom", {*forWhom})), row);
        line->setFont(environment_.type().font(TextStyle::callout, QFont::Medium));
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, environment_.color(ColorTokens::coralText));
        line->setPalette(palette);
        header->addWidget(line);
    }
    if (const auto shared = model_.sharedWithText(entry_.tracker().id)) {
        const QColor secondary = PileLook::textColor(environment_, PileLook::Tone::secondary);
        header->addWidget(
            makeSymbolText(environment_, "person.2", secondary,
                           qString(environment_.phrases().sentence("share.cardLine", {*shared})),
                           environment_.type().font(TextStyle::callout), secondary, row));
    }
    badgeAndHeader->addLayout(header, 1);
    outer->addLayout(badgeAndHeader, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->setContentsMargins(0, 0, ribbonClearance, 0);
    const std::string id = entry_.tracker().id;
    buttons->addWidget(new CardButton(
        environment_, "square.and.arrow.up", environment_.text("share.menu"),
        [this, id] {
            model_.session().setSelectedTrackerId(id);
            model_.session().setThingQuestion(ThingQuestion::share);
        },
        row));
    buttons->addWidget(new CardButton(
        environment_, "pencil", environment_.text("edit.menu"),
        [this, id] { model_.session().setSelectedTrackerId(id); }, row));
    if (stacked) {
        // Under the title the buttons keep together at the leading edge.
        buttons->addStretch(1);
    } else {
        outer->addSpacing(8);
    }
    outer->addLayout(buttons);
    if (!stacked) {
        outer->setAlignment(buttons, Qt::AlignTop);
    }
    return row;
}

QWidget* PileCard::chips(bool call, QWidget* parent) {
    const bool late = entry_.cycle().status == Status::overdue && entry_.cycle().momentEnd;
    if (!call && !late) {
        return nullptr;
    }
    auto* row = new AccessibleRow(Qt::AlignVCenter, 6, environment_.type().size(), parent);
    if (call) {
        row->addWidget(makeCallChip(environment_, row));
    }
    if (late) {
        row->addWidget(makeLateChip(environment_, *entry_.cycle().momentEnd, row));
    }
    row->box()->addStretch();
    return row;
}

QWidget* PileCard::linesBlock(QWidget* parent, QVBoxLayout& card) {
    const Offers offers = Offers::make(entry_.cycle(), entry_.tracker().rule);
    const CardLines lines = CardLines::make(entry_.cycle(), entry_.tracker().rule, model_.today());
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const QColor secondary = PileLook::textColor(environment_, PileLook::Tone::secondary);
    if (!lines.target) {
        if (QWidget* row = chips(offers.call, block)) {
            column->addWidget(row);
        }
        const bool late = entry_.cycle().status == Status::overdue && !entry_.cycle().snoozed;
        const QFont font = environment_.type().font(TextStyle::body, QFont::Medium);
        // The rhythm takes the secondary level; only the status turns coral.
        const QColor status = late ? environment_.color(ColorTokens::coralText)
                                   : PileLook::textColor(environment_, PileLook::Tone::primary);
        column->addWidget(makeStatusLineText(
            environment_,
            PileTexts::rhythmCountUnbroken(statusLine<QColor>(
                *environment_.texts,
                PileTexts::statusText(*environment_.texts, entry_.cycle(), entry_.tracker().rule),
                entry_.tracker().rule.schedule, status, secondary, true)),
            font, block));
        if (const auto sequel = PileTexts::sequel(model_, *environment_.texts, entry_)) {
            const QColor color =
                sequel->symbol == "repeat" ? environment_.color(ColorTokens::petrol) : secondary;
            column->addWidget(makeSymbolText(
                environment_, sequel->symbol.value_or(""), color, qString(sequel->text),
                environment_.type().font(TextStyle::callout), color, block));
        }
        return block;
    }
    // With a target: the chips and the rhythm, then the target and call lines beside them.
    if (QWidget* row = chips(offers.call && !lines.call, block)) {
        column->addWidget(row);
    }
    const std::string lastDay =
        lines.lastDone
            ? unbroken(environment_.texts->dates().shortDayMonthYearText(*lines.lastDone))
            : std::string();
    const std::optional<std::string> lastDone =
        lines.lastDone ? std::optional(environment_.phrases().sentence("card.lastDone", {lastDay}))
                       : std::nullopt;
    if (const auto rhythm =
            rhythmLineText(*environment_.texts, entry_.tracker().rule.schedule, lastDone)) {
        // The rhythm's count and the day of the last time each keep on one line; the day
        // may still begin a line of its own ("1er nov. 2024" is wider than "Dernière fois :
        // 1er" leaves on a narrow card).
        std::string text = numbersUnbroken(rhythm->text);
        const auto at = lastDay.empty() ? std::string::npos : text.find(lastDay);
        if (at != std::string::npos && at >= 2 && text.compare(at - 2, 2, "\u00a0") == 0)
            text.replace(at - 2, 2, " ");
        column->addWidget(
            makeSymbolText(environment_, rhythm->symbol.value_or(""), secondary, qString(text),
                           environment_.type().font(TextStyle::callout), secondary, block));
    }
    card.addWidget(block);
    auto* target = new QWidget(parent);
    auto* targetColumn = new QVBoxLayout(target);
    targetColumn->setContentsMargins(0, 0, 0, 0);
    targetColumn->setSpacing(12);
    targetColumn->addWidget(makeTargetLine(environment_, *lines.target, target));
    if (lines.call) {
        targetColumn->addWidget(makeCallLine(environment_, *lines.call, target));
    }
    return target;
}

void PileCard::confirmDone() {
    if (confirmation_) {
        return;
    }
    const std::string id = entry_.tracker().id;
    AppModel& model = model_;
    confirmation_ =
        openDoneConfirmation(this, views_, environment_, entry_.tracker(),
                             [&model, id] { model.applyAction(Action::complete(), id); });
}

int PileCard::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

QSize PileCard::sizeHint() const {
    return layout()->totalSizeHint();
}

void PileCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(2, 0, -2, -6);
    painter.setPen(Qt::NoPen);
    for (int step = 3; step >= 1; --step) {
        painter.setBrush(environment_.color(ColorTokens::petrolDeep,
                                            (0.14 + 0.08 * hover_->amount()) / (step + 1)));
        painter.drawRoundedRect(card.translated(0, 4).adjusted(-step, -step + 2, step, step),
                                radius + step, radius + step);
    }
    painter.setBrush(environment_.color(ColorTokens::paper));
    painter.drawRoundedRect(card, radius, radius);
}

void PileCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeRibbon();
}

void PileCard::placeRibbon() {
    const QSize size = ribbon_->sizeHint();
    ribbon_->setGeometry(width() - 2 - ribbonInset - size.width(), 0, size.width(), size.height());
}

void PileCard::enterEvent(QEnterEvent*) {
    hover_->setHovered(true);
    ribbon_->setShowsEmpty(true);
}

void PileCard::leaveEvent(QEvent*) {
    hover_->setHovered(false);
    ribbon_->setShowsEmpty(false);
}

void PileCard::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new ThingMenu(views_, environment_, entry_.tracker().id, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace norvalle
