/*
 * Builds the card that offers the backup, paints its background and keeps it in step with the
 * model. The constructor lays out a title with a symbol, a text and two buttons, whose presses
 * only pass yes or no to the model. The way back runs through the model's two signals into
 * refresh(), which picks the wording of the decline button and shows or hides the card. No answer
 * is stored in the card, so it can be made anew at any time.
 */
#include "app/backup/BackupOfferCard.hpp"

#include "app/backup/WizardButtons.hpp"
#include "app/model/AppModel.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/presentation/gui/ProminentButton.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/presentation/gui/SymbolLabel.hpp"
#include "app/presentation/gui/TwoEndsRow.hpp"
#include "app/presentation/gui/WrappingButton.hpp"
#include "core/journal/BackupOffer.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvalle {

BackupOfferCard::BackupOfferCard(AppModel& model, const ViewEnvironment& environment,
                                 QWidget* parent)
    : QWidget(parent), model_(model), environment_(environment) {
    setObjectName("backup.offer");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    // At the large text sizes a narrow card gives its title two lines.
    auto* title = PlainLabel::wrapped(environment.text("backup.offer.title"), this);
    followFont(*title, environment, TextStyle::headline);
    followTextColor(*title, environment, primaryTextColor);
    // The symbol's side is taken from the title's font, so the title must have its font by now.
    auto* symbol = new SymbolLabel(environment, "lock.shield", primaryTextColor(environment),
                                   symbolSideFor(title->font()), this);
    // The environment is captured by copy: the parameter is a reference that may be gone when the
    // look changes later.
    followLook(*symbol, environment, [symbol, title, environment] {
        symbol->draw(primaryTextColor(environment), symbolSideFor(title->font()));
    });
    // Top alignment keeps the symbol beside the first line when the title wraps, and the stretch
    // gives the title the remaining width.
    titleRow->addWidget(symbol, 0, Qt::AlignTop);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto* text = PlainLabel::wrapped(environment.text("backup.offer.text"), this);
    followFont(*text, environment, TextStyle::body);
    followTextColor(*text, environment, secondaryTextColor);
    column->addWidget(text);

    // Where the two buttons do not fit side by side, they stand one under the other.
    auto* buttons = new TwoEndsRow(8);
    buttons->setContentsMargins(0, 2, 0, 0);
    // Made without text, since refresh() sets it before the constructor ends.
    decline_ = wizardPlainButton({}, environment, this);
    decline_->setObjectName("backup.offer.decline");
    // In a narrow card at the large text sizes its text takes two lines.
    accept_ = new WrappingButton(plainMenuText(environment.text("backup.offer.accept")), this);
    // Otherwise Return in a dialog around the card could press this button and accept the offer
    // unasked.
    accept_->setAutoDefault(false);
    makeProminent(*accept_, environment);
    followFont(*accept_, environment, TextStyle::body, QFont::DemiBold);
    accept_->setObjectName("backup.offer.accept");
    buttons->addWidget(decline_);
    buttons->addWidget(accept_);
    column->addLayout(buttons);

    // Neither handler hides the card itself; that waits for the model to report that the offer no
    // longer stands.
    connect(accept_, &QPushButton::clicked, this, [this] { model_.answerBackupOffer(true); });
    connect(decline_, &QPushButton::clicked, this, [this] { model_.answerBackupOffer(false); });
    connect(&model_, &AppModel::backupOfferNextChanged, this, &BackupOfferCard::refresh);
    // A changed number of declines can change the button's wording even while the offer stays up.
    connect(&model_, &AppModel::backupOfferDeclinesChanged, this, &BackupOfferCard::refresh);
    // The fill colour is read while painting, so a new look needs no more than a repaint.
    whenLookChanges(*this, environment, [this] { update(); });
    refresh();
    // refresh() leaves the visibility of a card without a parent alone, so the first state is
    // settled here for both cases.
    if (!model_.backupOfferNext())
        hide();
}

void BackupOfferCard::refresh() {
    const BackupOffer::Memory memory{model_.isBackupOfferAnswered(), model_.backupOfferDeclines(),
                                     model_.backupOfferDeclinedOn()};
    // Asked anew at each refresh from the model's current values, because the answer depends on
    // how often and when the offer was declined.
    const bool forGood = BackupOffer::declinesForGood(memory, model_.offerBackupAgainAfterDays());
    decline_->setText(plainMenuText(
        environment_.text(forGood ? "backup.offer.declineForGood" : "backup.offer.decline")));
    // A card of its own is not made a window.
    if (parentWidget())
        setHidden(!model_.backupOfferNext());
}

void BackupOfferCard::paintEvent(QPaintEvent*) {
    // The tertiary fill: the text colour, faint, in a rounded rectangle.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Starting from the text colour makes the fill follow the look: faintly dark under dark text,
    // faintly light under light text. An alpha of 0.07 lets 93 percent of the background through.
    QColor fill = primaryTextColor(environment_);
    fill.setAlphaF(0.07f);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, fill);
}

} // namespace norvalle
