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

} // namespace

BookUnavailableView::BookUnavailableView(AppModel& model, Clock& clock, const Phrases& phrases,
                                         QWidget* parent)
    : QWidget(parent), model_(model), clock_(clock) {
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
    auto* message = PlainLabel::wrapped(
        QString::fromStdString(phrases.text("notebook.unavailableMessage")), alert);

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
    alertLayout->addWidget(message);
    alertLayout->addWidget(buttons);
    // Centred by alignment, the alert would get its one-line height: give it the
    // height its wrapped message needs at its width.
    alert->setFixedHeight(alertLayout->totalHeightForWidth(alert->width()));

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
    alert_->setVisible(asking);
    if (asking)
        retryButton_->setFocus();
}

} // namespace norvalle
