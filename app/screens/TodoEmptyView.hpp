#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>

// What the to-do screen shows while nothing is to do: the checklist symbol, the screen's
// name and "todo.empty", and, for a new user, the returning user's block under them.
namespace norvalle {

class AppModel;

class TodoEmptyView final : public QWidget {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    // `returningUser` makes the returning user's block; empty, none is shown.
    TodoEmptyView(AppModel& model, const ViewEnvironment& environment, Factory returningUser,
                  QWidget* parent = nullptr);

    // The block while the model's isNewUser holds; none otherwise.
    QWidget* returningUser() const;

private:
    void follow();

    AppModel& model_;
    QWidget* returningUser_ = nullptr;
};

} // namespace norvalle
