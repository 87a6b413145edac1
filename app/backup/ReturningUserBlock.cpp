/*
 * Builds a centred column of title, text and one button, and ties it to the model in both
 * directions. The model's isNewUser decides whether the block shows, read once at construction and
 * again on each isNewUserChanged. A click goes the other way, into the model's session, which is
 * told to open the backup settings and then to present the wizard.
 */
#include "app/backup/ReturningUserBlock.hpp"

#include "app/backup/WizardButtons.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/ShellLook.hpp"

#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace norvalle {

ReturningUserBlock::ReturningUserBlock(AppModel& model, const ViewEnvironment& environment,
                                       QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName("backup.returningBlock");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* title = PlainLabel::wrapped(environment.text("backup.returningTitle"), this);
    title->setAlignment(Qt::AlignHCenter);
    followFont(*title, environment, TextStyle::headline);
    followTextColor(*title, environment, primaryTextColor);
    auto* text = PlainLabel::wrapped(environment.text("backup.returningText"), this);
    text->setAlignment(Qt::AlignHCenter);
    followFont(*text, environment, TextStyle::callout);
    followTextColor(*text, environment, secondaryTextColor);
    // The button has to exist before the width rule further down, which reads its size hint: a
    // hint of 290 leaves the limit at 320, one of 350 raises it to 350.
    returning_ = wizardPlainButton(environment.text("backup.returning"), environment, this);
    returning_->setObjectName("backup.returning");
    column->addWidget(title);
    column->addWidget(text);
    column->addSpacing(4);
    column->addWidget(returning_, 0, Qt::AlignHCenter);
    // At the largest text sizes a long button label is wider than the block may be: the
    // block then widens to the button rather than cut its label.
    followLook(*this, environment,
               [this] { setMaximumWidth(std::max(maximumWidth, returning_->sizeHint().width())); });

    connect(returning_, &QPushButton::clicked, this, [this] {
        model_.session().openSettings(SettingsTab::backup);
        model_.session().setIsBackupWizardPresented(true);
    });
    // The signal tells only of later changes, so the call after it sets the state the block starts
    // in.
    connect(&model_, &AppModel::isNewUserChanged, this, [this] { setVisible(model_.isNewUser()); });
    setVisible(model_.isNewUser());
}

} // namespace norvalle
