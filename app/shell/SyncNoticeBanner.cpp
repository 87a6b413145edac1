/*
 * Shows the model's current cloud sync notice as a banner with a symbol, a message, a button to
 * the backup settings and, where the notice allows it, a close button. follow() alone copies the
 * notice into shown_: once at construction, then on syncNoticeChanged, hiding the banner when
 * there is none. The clicks only call into the model and leave shown_ alone. A new notice, a new
 * look and a new width each lead through oneRowWidth() to arrange(), which moves the one see_
 * button between the two layouts.
 */
#include "app/shell/SyncNoticeBanner.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ToastClearance.hpp"
#include "app/shell/BannerBackground.hpp"
#include "core/base/RawValue.hpp"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace norvalle {

namespace {

constexpr int bannerHorizontalPadding = 14;
constexpr int bannerVerticalPadding = 10;
constexpr int rowSpacing = 12;
constexpr int columnRowSpacing = 10;
constexpr int columnSpacing = 8;
// Enters only the sum in oneRowWidth(). The label gets no minimum width from it, so in the column
// arrangement the message may be narrower.
constexpr int messageMinimum = 260;

} // namespace

// An exact fit still counts as one row: a need of 392 in 392 gives oneRow, in 391 column.
SyncNoticeArrangement syncNoticeArrangement(int oneRowWidth, int availableWidth) {
    return oneRowWidth <= availableWidth ? SyncNoticeArrangement::oneRow
                                         : SyncNoticeArrangement::column;
}

SyncNoticeBanner::SyncNoticeBanner(AppModel& model, const ViewEnvironment& environment,
                                   QMargins insets, QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment), insets_(insets),
      symbol_(new SymbolLabel(environment, "exclamationmark.arrow.triangle.2.circlepath",
                              environment.color(ColorTokens::petrol),
                              symbolSideFor(environment.type().font(TextStyle::title3)), this)),
      message_(new PlainLabel(this)), see_(new QPushButton(this)),
      close_(norvalle::closeButton(
          environment, secondaryTextColor(environment),
          symbolSideFor(environment.type().font(TextStyle::callout, QFont::DemiBold)) * 0.8, this)),
      row_(new QHBoxLayout), column_(new QVBoxLayout(this)) {
    setObjectName("syncNotice");
    // It says what went wrong and what to do: no toast covers it.
    keepClearOfToasts(*this, ToastClearance::never);
    symbol_->setAccessibleName({});
    message_->setWordWrap(true);
    message_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    see_->setText(plainMenuText(environment.text("sync.notice.see")));
    followLook(*this, environment_, [this] { applyLook(); });

    // The padding comes on top of the insets, so the contents keep their distance from the painted
    // background: an inset of 8 on the left puts the symbol at 22.
    column_->setContentsMargins(
        insets_.left() + bannerHorizontalPadding, insets_.top() + bannerVerticalPadding,
        insets_.right() + bannerHorizontalPadding, insets_.bottom() + bannerVerticalPadding);
    column_->setSpacing(columnSpacing);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->addWidget(symbol_);
    row_->addWidget(message_, 1);
    row_->addWidget(see_);
    row_->addWidget(close_);
    column_->addLayout(row_);
    arrange(SyncNoticeArrangement::oneRow);

    connect(see_, &QPushButton::clicked, this,
            [this] { model_.session().openSettings(SettingsTab::backup); });
    connect(close_, &QToolButton::clicked, this, [this] {
        if (shown_)
            model_.cloud().dismissNotice(*shown_);
    });
    connect(&model_, &AppModel::syncNoticeChanged, this, &SyncNoticeBanner::follow);
    // A notice the model held before the connection was made sends no signal here, so it is read
    // once, after the widgets and layouts it touches are set up.
    follow();
}

void SyncNoticeBanner::applyLook() {
    const TypeScale type = environment_.type();
    symbol_->draw(environment_.color(ColorTokens::petrol),
                  symbolSideFor(type.font(TextStyle::title3)));
    message_->setFont(type.font(TextStyle::callout));
    see_->setFont(type.font(TextStyle::callout));
    drawCloseSymbol(*close_, environment_, secondaryTextColor(environment_),
                    symbolSideFor(type.font(TextStyle::callout, QFont::DemiBold)) * 0.8);
    // New fonts change the size hints, and with them the width one row needs. Until the first
    // follow() shown_ is empty and nothing is arranged.
    if (shown_)
        arrange(syncNoticeArrangement(oneRowWidth(), width()));
}

QString SyncNoticeBanner::message() const {
    return message_->text();
}

// The text is looked up by the raw value of the notice's kind, so a new kind needs its own
// sync.notice entry. When the notice goes, the old text stays in the hidden label and message()
// still returns it.
void SyncNoticeBanner::follow() {
    shown_ = model_.cloud().shownNotice();
    if (shown_) {
        message_->setText(environment_.text("sync.notice." + std::string(rawValue(shown_->kind))));
        setAccessibleName(message_->text());
        // A held mass deletion is answered in the backup tab only.
        close_->setVisible(shown_->canDismiss());
        arrange(syncNoticeArrangement(oneRowWidth(), width()));
    }
    setVisible(shown_.has_value());
    updateGeometry();
}

// Asks the notice, not the close button, whether to count it, because a child of a hidden banner
// reports itself as not visible. Without insets, a symbol of 20 and a "see" button of 60 give 28 +
// 20 + 12 + 260 + 12 + 60 = 392; a close button of 16 makes it 420. The sum does not depend on the
// current arrangement, so the choice cannot flip back and forth at one width.
int SyncNoticeBanner::oneRowWidth() const {
    int width = insets_.left() + insets_.right() + 2 * bannerHorizontalPadding +
                symbol_->sizeHint().width() + rowSpacing + messageMinimum + rowSpacing +
                see_->sizeHint().width();
    if (shown_ && shown_->canDismiss())
        width += rowSpacing + close_->sizeHint().width();
    return width;
}

void SyncNoticeBanner::arrange(SyncNoticeArrangement arrangement) {
    arrangement_ = arrangement;
    if (arrangement == SyncNoticeArrangement::oneRow) {
        column_->removeWidget(see_);
        // Without see_ the row holds the symbol, the message and the close button, so index 2 is
        // the place just before the close button.
        row_->insertWidget(2, see_);
        row_->setSpacing(rowSpacing);
        row_->setAlignment(symbol_, Qt::AlignVCenter);
        row_->setAlignment(close_, Qt::AlignVCenter);
    } else {
        row_->removeWidget(see_);
        column_->addWidget(see_, 0, Qt::AlignLeft);
        row_->setSpacing(columnRowSpacing);
        row_->setAlignment(symbol_, Qt::AlignTop);
        row_->setAlignment(close_, Qt::AlignTop);
    }
}

void SyncNoticeBanner::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const auto wanted = syncNoticeArrangement(oneRowWidth(), event->size().width());
    // Moving the button only when the choice changes spares the layouts work during a resize.
    // Without a notice there is nothing to arrange; follow() does it when one comes.
    if (shown_ && wanted != arrangement_) {
        arrange(wanted);
        updateGeometry();
    }
}

void SyncNoticeBanner::paintEvent(QPaintEvent*) {
    paintBannerBackground(*this, insets_, environment_.color(ColorTokens::petrol), 0.08);
}

} // namespace norvalle
