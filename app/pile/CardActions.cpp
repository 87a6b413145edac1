/*
 * Turns the offers of an entry's cycle into a set of buttons and keeps them in a row or a stack,
 * whichever fits. Some buttons apply an action to the model at once; others select the thing and
 * set a question in the session, and done runs the callback it was given. Layout works in two
 * halves that share rowWidth(): heightForWidth() tells the parent layout how much height is
 * needed, and resizeEvent() then picks the matching direction.
 */
#include "app/pile/CardActions.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/ActionTexts.hpp"
#include "app/presentation/gui/FocusRing.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/WrappingButton.hpp"
#include "core/agenda/Offers.hpp"

#include <QBoxLayout>
#include <QResizeEvent>

namespace norvalle {
namespace {

constexpr int buttonSpacing = 10;
constexpr int cornerRadius = 8;

// Writes a colour for a style sheet with its alpha as a fraction from 0 to 1: an opaque (10, 20,
// 30) becomes rgba(10,20,30,1).
QString rgba(const QColor& color) {
    return QString("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF());
}

} // namespace

// Styles the button inside a look callback, so font, icon and colours are worked out again
// together. The lambdas hold their own copy of the environment and so do not depend on the
// caller's reference staying alive.
WrappingButton* makeWrappingButton(const ViewEnvironment& environment, const QString& text,
                                   const std::string& symbol, bool prominent, QWidget* parent) {
    auto* button = new WrappingButton(plainMenuText(text), parent);
    button->setFocusPolicy(Qt::TabFocus);
    const auto ink = [environment, prominent] {
        return prominent ? environment.color(ColorTokens::onAccentFill)
                         : environment.color(ColorTokens::petrol);
    };
    // Again at each change of look: a button kept across one (the to-do list's chosen
    // row keeps its buttons) is not made anew.
    followLook(*button, environment, [button, environment, symbol, prominent, ink] {
        // The font has to be set first, because the icon's side is read from the button's font
        // metrics below.
        button->setFont(environment.type().font(TextStyle::body, QFont::Medium));
        const QColor fill = prominent ? environment.color(ColorTokens::accentFill)
                                      : environment.color(ColorTokens::petrol, 0.12);
        if (!symbol.empty()) {
            const double side = button->fontMetrics().height();
            button->setIcon(
                QIcon(QPixmap::fromImage(environment.symbols->image(symbol, ink(), side, 2))));
            button->setIconSize(QSize(static_cast<int>(side), static_cast<int>(side)));
        }
        // The two colours go in through one arg() call, which takes strings only; the number for
        // %3 needs a second call.
        button->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: none; "
                                      "border-radius: %3px; padding: 7px 12px; }")
                                  .arg(rgba(fill), rgba(ink()))
                                  .arg(cornerRadius));
    });
    // On the accent fill the ring takes the colour drawn on it; on the faint fill, the
    // accent itself.
    drawFocusRing(*button, ink, cornerRadius);
    return button;
}

// The order of the add() calls is the order on screen and in titles(). The offers are read once
// here, so a change to the entry calls for a new CardActions.
CardActions::CardActions(AppModel& model, const ViewEnvironment& environment, const Entry& entry,
                         bool drags, std::function<void()> confirmDone, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), trackerId_(entry.tracker().id),
      box_(new QWidget(this)), layout_(new QBoxLayout(QBoxLayout::LeftToRight, box_)) {
    // The buttons' box is placed by hand, so that the layouts above ask this widget for
    // its height (a widget's own layout would answer in its stead).
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(buttonSpacing);
    const Offers offers = Offers::make(entry.cycle(), entry.tracker().rule);
    const auto text = [this](std::string_view key) { return environment_.text(key); };
    if (offers.done) {
        add(text("action.done"), "checkmark", true, std::move(confirmDone));
    }
    if (!drags && offers.weekDrop == WeekDrop::plan) {
        add(text("card.chooseDay"), "calendar.badge.plus", false,
            [this] { ask(ThingQuestion::chooseDay); });
    }
    if (!drags && offers.book) {
        add(text("card.book"), "calendar.badge.plus", true, [this] { ask(ThingQuestion::book); });
        add(text("action.alreadyDone"), {}, false, [this] { ask(ThingQuestion::alreadyDone); });
    }
    if (offers.panelDrop) {
        // The panel drop stands for one of two actions. It is copied into the lambda because the
        // offers are gone by the time of a click.
        const Action action = *offers.panelDrop == PanelDrop::notDone
                                  ? Action::notDone(std::nullopt)
                                  : Action::cancelAppointment();
        add(QString::fromStdString(panelDropLabel(*environment_.texts, *offers.panelDrop)), {},
            false, [this, action] { apply(action); });
    }
    if (offers.notDone) {
        add(text("action.notDone"), {}, false, [this] { apply(Action::notDone(std::nullopt)); });
    }
    if (offers.skip) {
        add(text("action.skip"), {}, false, [this] { apply(Action::skipCycle()); });
    }
    // Takes up the spare room at the end, which keeps the buttons at the left in a row and at the
    // top in a stack.
    layout_->addStretch();
}

void CardActions::add(const QString& text, const std::string& symbol, bool prominent,
                      std::function<void()> act) {
    WrappingButton* button = makeWrappingButton(environment_, text, symbol, prominent, box_);
    connect(button, &QPushButton::clicked, this, std::move(act));
    layout_->addWidget(button, 0, Qt::AlignLeft);
    buttons_.push_back(button);
}

// The thing is selected before the question is set, so whatever reacts to the question already
// finds the thing it is about.
void CardActions::ask(ThingQuestion question) {
    model_.session().setSelectedTrackerId(trackerId_);
    model_.session().setThingQuestion(question);
}

void CardActions::apply(const Action& action) {
    model_.applyAction(action, trackerId_);
}

QStringList CardActions::titles() const {
    QStringList titles;
    for (const WrappingButton* button : buttons_) {
        titles << button->wholeText();
    }
    return titles;
}

// Tells the direction chosen at the last resize; before the first one it is a row.
bool CardActions::isStacked() const {
    return layout_->direction() == QBoxLayout::TopToBottom;
}

// Adds the buttons' preferred widths and the gaps between them: 80, 120 and 60 give 260 + 2 * 10 =
// 280. The count is cast to int before 1 is taken off, since an unsigned zero would wrap round;
// with no buttons the width is 0.
int CardActions::rowWidth() const {
    int width = 0;
    for (const WrappingButton* button : buttons_) {
        width += button->sizeHint().width();
    }
    return width + buttonSpacing * std::max<int>(0, static_cast<int>(buttons_.size()) - 1);
}

QSize CardActions::sizeHint() const {
    return {rowWidth(), heightForWidth(rowWidth())};
}

// Works out both heights and returns the one that applies. The stack starts at minus one gap
// because each button adds a gap after itself: two buttons 30 high give -10 + 40 + 40 = 70. A row
// is as high as its highest button.
int CardActions::heightForWidth(int width) const {
    int row = 0;
    int stacked = -buttonSpacing;
    for (const WrappingButton* button : buttons_) {
        row = std::max(row, button->sizeHint().height());
        // Stacked, a button wider than the card breaks its text over more lines.
        stacked +=
            button->heightForWidth(std::min(width, button->sizeHint().width())) + buttonSpacing;
    }
    return buttons_.empty() ? 0 : rowWidth() <= width ? row : stacked;
}

// The test for a row must stay the same as in heightForWidth(), or the height granted would belong
// to the other arrangement. The parent layout is asked to measure again only when the direction
// really changes.
void CardActions::resizeEvent(QResizeEvent* event) {
    const auto direction =
        rowWidth() <= event->size().width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (layout_->direction() != direction) {
        layout_->setDirection(direction);
        updateGeometry();
    }
    box_->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

} // namespace norvalle
