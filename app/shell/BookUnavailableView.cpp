#include "app/shell/BookUnavailableView.hpp"

#include "app/model/AppModel.hpp"
#include "app/presentation/Phrases.hpp"
#include "app/presentation/gui/PlainLabel.hpp"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {
namespace {

constexpr std::chrono::milliseconds retryPause{400};

std::string unavailableKey(const BookUnavailability& unavailability) {
    using Cause = BookUnavailability::Cause;
    switch (unavailability.cause) {
    case Cause::lockUnusable:
        return "notebook.unavailable.lockUnusable";
    case Cause::lockIsNoFile:
        return "notebook.unavailable.lockIsNoFile";
    case Cause::openElsewhere:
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
    switch (unavailability.fault.cause) {
    case BookFault::Cause::diskFull:
        return "notebook.unavailable.diskFull";
    case BookFault::Cause::quotaFull:
        return "notebook.unavailable.quotaFull";
    case BookFault::Cause::readOnlyDevice:
        return "notebook.unavailable.readOnlyDevice";
    case BookFault::Cause::inputOutputError:
        return "notebook.unavailable.inputOutputError";
    case BookFault::Cause::folderNotWritable:
        return "notebook.unavailable.folderNotWritable";
    case BookFault::Cause::unreadable:
    case BookFault::Cause::bookReplaced:
    case BookFault::Cause::lockTaken:
        break;
    }
    return "notebook.unavailable.unreadable";
}

} // namespace

std::string bookUnavailableMessage(const Phrases& phrases,
                                   const std::optional<BookUnavailability>& unavailability) {
    if (!unavailability)
        return phrases.text("notebook.unavailableMessage");
    const auto pid = unavailability->holderPid ? std::to_string(*unavailability->holderPid) : "?";
    return phrases.sentence(
        unavailableKey(*unavailability),
        {unavailability->fault.folder.string(), pid, unavailability->holderMachine.value_or("")});
}

BookUnavailableView::BookUnavailableView(AppModel& model, Clock& clock, const Phrases& phrases,
                                         QWidget* parent)
    : QWidget(parent), model_(model), clock_(clock), phrases_(phrases) {
    auto* alert = new QFrame(this);
    alert->setObjectName("bookUnavailableAlert");
    alert->setFrameShape(QFrame::StyledPanel);
    alert->setFixedWidth(420);
    alert_ = alert;

    auto* title = PlainLabel::wrapped(
        QString::fromStdString(phrases.text("notebook.unavailableTitle")), alert);
    auto font = title->font();
    font.setBold(true);
    title->setFont(font);
    message_ = PlainLabel::wrapped(
        QString::fromStdString(bookUnavailableMessage(phrases, model.bookUnavailability())), alert);

    auto* buttons = new QDialogButtonBox(alert);
    retryButton_ = buttons->addButton(QString::fromStdString(phrases.text("notebook.retry")),
                                      QDialogButtonBox::AcceptRole);
    auto* quitButton = buttons->addButton(QString::fromStdString(phrases.text("notebook.quit")),
                                          QDialogButtonBox::RejectRole);
    retryButton_->setDefault(true);
    connect(retryButton_, &QPushButton::clicked, this, &BookUnavailableView::retry);
    connect(quitButton, &QPushButton::clicked, this, &BookUnavailableView::quitRequested);

    auto* alertLayout = new QVBoxLayout(alert);
    alertLayout->setContentsMargins(20, 18, 20, 16);
    alertLayout->setSpacing(10);
    alertLayout->addWidget(title);
    alertLayout->addWidget(message_);
    alertLayout->addWidget(buttons);
    fitAlertHeight();

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(alert, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void BookUnavailableView::retry() {
    if (!isAsking_)
        return;
    setAsking(false);
    wait_ = clock_.startTimerAfter(retryPause, [this] {
        model_.reopenBook();
        setAsking(model_.isBookUnavailable());
    });
}

void BookUnavailableView::setAsking(bool asking) {
    isAsking_ = asking;
    if (asking) {
        // The cause may have changed with the retry.
        message_->setText(
            QString::fromStdString(bookUnavailableMessage(phrases_, model_.bookUnavailability())));
        fitAlertHeight();
    }
    alert_->setVisible(asking);
    if (asking)
        retryButton_->setFocus();
}

void BookUnavailableView::fitAlertHeight() {
    // Centred by alignment, the alert would get its one-line height: give it the
    // height its wrapped message needs at its width.
    alert_->setFixedHeight(alert_->layout()->totalHeightForWidth(alert_->width()));
}

} // namespace norvalle
