#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The double red margin line of a school notebook, beside the agenda and the year view.
namespace norvalle {

// Two 1-point rules 2 points apart, 4 points wide in all, as tall as it is given;
// decorative, so hidden from accessibility.
class NotebookMargin : public QWidget {
public:
    explicit NotebookMargin(ColorScheme scheme, QWidget* parent = nullptr);

    void setScheme(ColorScheme scheme);
    QSize sizeHint() const override { return {4, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorScheme scheme_;
};

} // namespace norvalle
