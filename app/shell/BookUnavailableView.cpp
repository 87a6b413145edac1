/*
 * Shows the alert for a book that does not open and runs the cycle of trying again. retry() hides
 * the alert and starts a pause, after which the model reopens the book; setAsking() then brings
 * the alert back with a fresh message if the book is still unavailable. isAsking_ follows the
 * alert through this cycle and keeps tries from overlapping. The alert has a fixed size, so
 * whatever changes its texts, its fonts or the room around it must end in fitAlert().
 */
#include "app/shell/BookUnavailableView.hpp"

#include "app/clock/WallTime.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/FaultSentences.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ShellLook.hpp"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace norvalle {
namespace {

constexpr std::chrono::milliseconds retryPause{400};
// The alert's width at the usual text size; it grows with the text, within the window.
constexpr double alertWidth = 420;
// The room the alert keeps from the window's sides.
constexpr int alertBorder = 24;

// Causes with a sentence of their own return from the switch; Cause::fault leaves it, and the key
// is then made from the fault's own cause. Without a default label, a compiler that checks
// switches can point out a cause added later.
std::string unavailableKey(const BookUnavailability& unavailability) {
    using Cause = BookUnavailability::Cause;
    switch (unavailability.cause) {
    case Cause::lockUnusable:
        return "notebook.unavailable.lockUnusable";
    case Cause::lockIsNoFile:
        return "notebook.unavailable.lockIsNoFile";
    case Cause::openElsewhere:
        // The machine variant is chosen only when the holder's machine is known, because its name
        // is an argument of the sentence.
        return unavailability.holderMachine ? "notebook.unavailable.openElsewhereOnMachine"
                                            : "notebook.unavailable.openElsewhere";
    case Cause::heldByOtherProgram:
        return "notebook.unavailable.heldByOtherProgram";
    case Cause::dataFolderIsFile:
        return "notebook.unavailable.dataFolderIsFile";
    case Cause::bookIsFolder:
        return "notebook.unavailable.bookIsFolder";
    case Cause::bookIsDanglingLink:
        return "notebook.unavailable.bookIsDanglingLink";
    case Cause::newerBook:
        return "notebook.unavailable.newerBook";
    case Cause::damagedBookNotMovedAside:
        return "notebook.unavailable.damagedBookNotMovedAside";
    case Cause::fault:
        break;
    }
    return faultCauseKey("notebook.unavailable", unavailability.fault.cause, "unreadable");
}

} // namespace

// Each cause's sentence gets the same three arguments in the same order: folder, process id,
// machine. A new sentence has to number its placeholders accordingly. An unknown process id
// becomes "?" and an unknown machine an empty text.
std::string bookUnavailableMessage(const Phrases& phrases,
                                   const std::optional<BookUnavailability>& unavailability) {
    if (!unavailability)
        return phrases.text("notebook.unavailableMessage");
    const auto pid = unavailability->holderPid ? std::to_string(*unavailability->holderPid) : "?";
    return phrases.sentence(
        unavailableKey(*unavailability),
        {unavailability->fault.folder.string(), pid, unavailability->holderMachine.value_or("")});
}

BookUnavailableView::BookUnavailableView(AppModel& model, Clock& clock,
                                         const ViewEnvironment& environment, QWidget* parent)
    : QWidget(parent), model_(model), clock_(clock), environment_(environment) {
    const Phrases& phrases = environment.phrases();
    auto* alert = new QFrame(this);
    alert->setObjectName("bookUnavailableAlert");
    alert->setFrameShape(QFrame::StyledPanel);
    alert_ = alert;

    title_ = PlainLabel::wrapped(environment.text("notebook.unavailableTitle"), alert);
    message_ = PlainLabel::wrapped(
        QString::fromStdString(bookUnavailableMessage(phrases, model.bookUnavailability())), alert);
    tried_ = PlainLabel::wrapped({}, alert);
    // Hidden until a try fails, so that it takes no room in the alert and triedLine() stays empty.
    tried_->hide();

    auto* buttons = new QDialogButtonBox(alert);
    retryButton_ = buttons->addButton(plainMenuText(environment.text("notebook.retry")),
                                      QDialogButtonBox::AcceptRole);
    quitButton_ = buttons->addButton(plainMenuText(environment.text("notebook.quit")),
                                     QDialogButtonBox::RejectRole);
    retryButton_->setDefault(true);
    connect(retryButton_, &QPushButton::clicked, this, &BookUnavailableView::retry);
    connect(quitButton_, &QPushButton::clicked, this, &BookUnavailableView::quitRequested);

    auto* alertLayout = new QVBoxLayout(alert);
    alertLayout->addWidget(title_);
    alertLayout->addWidget(message_);
    alertLayout->addWidget(tried_);
    alertLayout->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(alert, 0, Qt::AlignHCenter);
    layout->addStretch();
    // This comes after the layouts are built, since applyLook() reaches for the labels, the
    // buttons and the alert's layout.
    followLook(*this, environment_, [this] { applyLook(); });
}

QString BookUnavailableView::triedLine() const {
    // Asks relative to this view, so the answer does not depend on the window being shown. While
    // the alert is hidden during the pause, the line counts as hidden too and the result is empty.
    return tried_->isVisibleTo(this) ? tried_->text() : QString();
}

void BookUnavailableView::applyLook() {
    // The prefix picks the free function; the plain name would call this method again without end.
    norvalle::applyLook(*this, environment_);
    const TypeScale type = environment_.type();
    const QFont body = type.font(TextStyle::body);
    alert_->setFont(body);
    for (QWidget* part : std::initializer_list<QWidget*>{message_, retryButton_, quitButton_})
        part->setFont(body);
    title_->setFont(type.font(TextStyle::headline));
    tried_->setFont(type.font(TextStyle::footnote));
    setTextColor(*tried_, secondaryTextColor(environment_));
    const auto scaled = [&type](double length) {
        return static_cast<int>(std::lround(type.scaled(length)));
    };
    // The cast holds because the constructor gives the alert a QVBoxLayout.
    auto* alertLayout = static_cast<QVBoxLayout*>(alert_->layout());
    alertLayout->setContentsMargins(scaled(20), scaled(18), scaled(20), scaled(16));
    alertLayout->setSpacing(scaled(10));
    fitAlert();
}

void BookUnavailableView::retry() {
    // During the pause isAsking_ is false, so a second call starts no second timer and reopens
    // nothing twice.
    if (!isAsking_)
        return;
    setAsking(false);
    wait_ = clock_.startTimerAfter(retryPause, [this] {
        model_.reopenBook();
        // The line about the try is set before setAsking(), whose fitAlert() then counts it in the
        // alert's height. If the book opened, the alert simply stays hidden.
        if (model_.isBookUnavailable())
            tellTried();
        setAsking(model_.isBookUnavailable());
    });
}

void BookUnavailableView::tellTried() {
    const std::string time = WallTime{model_.now().minutes}.text();
    tried_->setText(QString::fromStdString(environment_.phrases().sentence(
        "notebook.retried", {environment_.texts->dates().timeText(time)})));
    tried_->show();
}

void BookUnavailableView::setAsking(bool asking) {
    isAsking_ = asking;
    if (asking) {
        // The cause may have changed with the retry.
        message_->setText(QString::fromStdString(
            bookUnavailableMessage(environment_.phrases(), model_.bookUnavailability())));
        // Fitted before it is shown, so the alert appears at its final size.
        fitAlert();
    }
    alert_->setVisible(asking);
    // The focus cannot stay on a button of a hidden alert; returning it lets the keyboard try
    // again at once.
    if (asking)
        retryButton_->setFocus();
}

void BookUnavailableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitAlert();
}

void BookUnavailableView::fitAlert() {
    // As wide as the text size asks, within the window; centred by alignment, the alert
    // would get its one-line height: give it the height its wrapped texts need at its width.
    const int wanted = static_cast<int>(std::lround(environment_.type().scaled(alertWidth)));
    // Until the view is visible its width says nothing about the window, so the wanted width
    // stands. Afterwards, a view 500 wide leaves 500 - 2 * 24 = 452: an alert that wants 420 gets
    // it, one that wants 630 gets 452. The floor of 1 keeps a very narrow window from giving a
    // negative width.
    const int room = isVisible() ? std::max(width() - 2 * alertBorder, 1) : wanted;
    const int alertWidthNow = std::min(wanted, room);
    alert_->setFixedWidth(alertWidthNow);
    alert_->setFixedHeight(alert_->layout()->totalHeightForWidth(alertWidthNow));
}

} // namespace norvalle
