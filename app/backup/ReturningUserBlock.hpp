#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The way back in for someone who used the program before, shown in the empty to-do list
// while the model's isNewUser holds: its button opens the backup tab, then the account
// wizard. It records nothing.

class QPushButton;

namespace norvalle {

class AppModel;

class ReturningUserBlock final : public QWidget {
public:
    // The widest the block is, unless its button needs more.
    static constexpr int maximumWidth = 320;

    // `model` and the environment's parts must outlive the block.
    ReturningUserBlock(AppModel& model, const ViewEnvironment& environment,
                       QWidget* parent = nullptr);

    QPushButton* returningButton() const { return returning_; }

private:
    AppModel& model_;
    QPushButton* returning_ = nullptr;
};

} // namespace norvalle
