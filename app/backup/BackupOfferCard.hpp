#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The card that offers the backup to someone who keeps a few things on this computer
// alone: shown while the model's backupOfferNext holds, it is accepted (the backup tab
// and the account wizard open) or declined, for a while or, after enough declines, for
// good. The model decides all of it; the card reads it and passes the answer on.

class QPushButton;

namespace norvalle {

class AppModel;

class BackupOfferCard final : public QWidget {
public:
    // `model` and the environment's parts must outlive the card.
    BackupOfferCard(AppModel& model, const ViewEnvironment& environment, QWidget* parent = nullptr);

    QPushButton* acceptButton() const { return accept_; }
    QPushButton* declineButton() const { return decline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    AppModel& model_;
    ViewEnvironment environment_;
    QPushButton* accept_ = nullptr;
    QPushButton* decline_ = nullptr;
};

} // namespace norvalle
