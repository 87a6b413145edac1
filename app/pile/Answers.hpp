#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>

// The row that ends a short question form: a secondary answer and the main one, at the
// trailing edge. Return chooses the main answer; Escape chooses the secondary one only
// when it abandons the question, and otherwise travels on to the sheet.

class QPushButton;

namespace norvalle {

class Answers final : public QWidget {
public:
    struct Answer {
        // Already localised.
        QString title;
        std::function<void()> run;
    };

    Answers(const ViewEnvironment& environment, Answer other, bool otherGivesUp, Answer main,
            QWidget* parent);

    QPushButton* otherButton() const { return other_; }
    QPushButton* mainButton() const { return main_; }

private:
    QPushButton* other_;
    QPushButton* main_;
};

} // namespace norvalle
