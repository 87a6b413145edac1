/*
 * Shows a strip with a symbol, a message and at times a button, refreshed from the model on three
 * change signals. follow() composes up to two lines, decides whether the button shows, and hides
 * the whole banner when there is nothing to say. placeButton() picks one of two grid arrangements;
 * it also runs after a resize or a font change, since both alter the room the button has. Within
 * follow() the button's visibility must be set before placeButton() runs, because a hidden button
 * never asks for a second row.
 */
#include "app/shell/UnsavedChangesBanner.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/ToastClearance.hpp"
#include "app/shell/BannerBackground.hpp"
#include "app/shell/OpenBookNowAlert.hpp"
#include "app/shell/UnsavedChangesTexts.hpp"

#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>

namespace norvalle {
namespace {

constexpr int unsavedOuterMargin = 12;
constexpr int unsavedPadding = 10;
constexpr int unsavedSpacing = 12;

} // namespace

UnsavedChangesBanner::UnsavedChangesBanner(AppModel& model, const ViewEnvironment& environment,
                                           QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment),
      symbol_(new SymbolLabel(environment, "exclamationmark.triangle",
                              environment.color(ColorTokens::coralText),
                              symbolSideFor(environment.type().font(TextStyle::title3)), this)),
      message_(new PlainLabel(this)), openNow_(new QPushButton(this)) {
    setObjectName("unsavedChanges");
    // It says what went wrong and what to do: no toast covers it.
    keepClearOfToasts(*this, ToastClearance::never);
    openNow_->setText(plainMenuText(environment.text("notebook.replaced.open")));
    symbol_->setAccessibleName({});
    message_->setWordWrap(true);
    message_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid_ = new QGridLayout(this);
    // The background is painted inside the outer margin, so the contents need that margin and the
    // padding on top of it: 12 + 10 = 22 on each side.
    const int inset = unsavedOuterMargin + unsavedPadding;
    grid_->setContentsMargins(inset, unsavedPadding, inset, unsavedPadding);
    grid_->setSpacing(unsavedSpacing);
    // Only the message has a fixed cell; placeButton() puts in the other two, as their cells
    // depend on the arrangement.
    grid_->addWidget(message_, 0, 1);
    grid_->setColumnStretch(1, 1);
    placeButton();
    followLook(*this, environment_, [this] { applyLook(); });
    connect(openNow_, &QPushButton::clicked, this,
            [this] { openBookNowAlert(window(), model_, environment_); });
    connect(&model_, &AppModel::unwrittenChangesChanged, this, &UnsavedChangesBanner::follow);
    connect(&model_, &AppModel::calendarWriteFaultChanged, this, &UnsavedChangesBanner::follow);
    connect(&model_, &AppModel::maskedForCaptureChanged, this, &UnsavedChangesBanner::follow);
    // The signals report later changes only, so the state at construction is read here.
    follow();
}

QString UnsavedChangesBanner::message() const {
    return message_->text();
}

void UnsavedChangesBanner::applyLook() {
    const TypeScale type = environment_.type();
    symbol_->draw(environment_.color(ColorTokens::coralText),
                  symbolSideFor(type.font(TextStyle::title3)));
    message_->setFont(type.font(TextStyle::callout));
    openNow_->setFont(type.font(TextStyle::callout));
    placeButton();
}

void UnsavedChangesBanner::follow() {
    const Phrases& phrases = environment_.phrases();
    std::vector<std::string> lines;
    const UnwrittenChanges& unwritten = model_.unwrittenChanges();
    const auto& fault = unwritten.fault();
    // Picks the wording and, below, whether the button shows. A fault goes before a silent disk,
    // so the book gets one line at most.
    const bool isBookElsewhere = fault && fault->isBookLost();
    if (isBookElsewhere)
        lines.push_back(bookFaultSentence(phrases, *fault) + " " +
                        phrases.text("notebook.replaced.banner"));
    else if (fault)
        lines.push_back(bookFaultSentence(phrases, *fault) + " " +
                        phrases.text("notebook.unsaved.banner"));
    else if (unwritten.isDiskSilent())
        lines.push_back(bookSilentSentence(phrases, unwritten.folder()));
    // Independent of the book's line: both can show, the book's first. A masked name is replaced
    // by a fixed phrase, so a change of masking has to run follow() too.
    if (const auto& fault = model_.calendarWriteFault()) {
        const std::string name = model_.titlesMasked() ? phrases.text("settings.hiddenName")
                                                       : model_.writeCalendarName(fault->folder);
        std::string line = calendarFaultSentence(phrases, *fault, name);
        // A calendar away or gone says itself when its writes are made.
        if (fault->kind == CalendarWriteFault::Kind::refused)
            line += " " + phrases.text("agenda.copiesWaiting");
        lines.push_back(std::move(line));
    }
    // With no lines the label keeps its last text, which message() still returns while the banner
    // is hidden.
    if (!lines.empty()) {
        std::string text = lines.front();
        for (std::size_t at = 1; at < lines.size(); ++at)
            text += "\n" + lines[at];
        message_->setText(QString::fromStdString(text));
        setAccessibleName(message_->text());
    }
    openNow_->setVisible(isBookElsewhere);
    placeButton();
    setVisible(!lines.empty());
    updateGeometry();
}

void UnsavedChangesBanner::placeButton() {
    if (!grid_)
        return;
    // Beside the message the button would take more than a third of the row: the message
    // would run to many short lines, a tall banner over a small screen. It stands under it.
    const int inset = 2 * (unsavedOuterMargin + unsavedPadding);
    // At a width of 600 with a symbol 20 wide, the row is 600 - 44 - 20 - 12 = 524: a button of
    // 170 (510) stays beside the message, one of 180 (540) goes under it.
    const int row = width() - inset - symbol_->sizeHint().width() - unsavedSpacing;
    // isHidden() reads the button's own state; isVisible() would also be false whenever the banner
    // itself is hidden.
    const bool under = !openNow_->isHidden() && openNow_->sizeHint().width() * 3 > row;
    // The indexOf() test lets the first call through: buttonUnder_ starts false, yet the button is
    // in no cell. Later calls with an unchanged arrangement end here, so a resize that follows
    // from the new layout does not rebuild it again.
    if (buttonUnder_ == under && grid_->indexOf(openNow_) >= 0)
        return;
    buttonUnder_ = under;
    // A second row only for the button under the message: an empty one keeps its spacing.
    grid_->removeWidget(symbol_);
    grid_->removeWidget(openNow_);
    // With the button below, the symbol spans both rows and stays centred on the pair.
    grid_->addWidget(symbol_, 0, 0, under ? 2 : 1, 1, Qt::AlignVCenter);
    if (under)
        grid_->addWidget(openNow_, 1, 1, Qt::AlignLeft);
    else
        grid_->addWidget(openNow_, 0, 2, Qt::AlignVCenter);
    updateGeometry();
}

void UnsavedChangesBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButton();
}

void UnsavedChangesBanner::paintEvent(QPaintEvent*) {
    paintBannerBackground(*this, QMargins(unsavedOuterMargin, 0, unsavedOuterMargin, 0),
                          environment_.color(ColorTokens::coral), 0.14);
}

} // namespace norvalle
