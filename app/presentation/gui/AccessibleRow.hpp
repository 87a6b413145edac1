#pragma once

#include "app/presentation/gui/TypeScale.hpp"

#include <QBoxLayout>
#include <QWidget>

// A row that turns into a column at the accessibility text sizes.
namespace norvalle {

// Children are added to layout(); switching the text size moves the same widgets
// between the row and the column without rebuilding them. In the row they take the
// given vertical alignment; in the column they are leading-aligned.
class AccessibleRow : public QWidget {
public:
    AccessibleRow(Qt::Alignment rowAlignment, int spacing, TextSize size,
                  QWidget* parent = nullptr);

    void addWidget(QWidget* widget);
    void setTextSize(TextSize size);
    bool isColumn() const { return box_->direction() == QBoxLayout::TopToBottom; }
    QBoxLayout* box() const { return box_; }

private:
    void applyAlignment();

    Qt::Alignment rowAlignment_;
    QBoxLayout* box_;
};

} // namespace norvalle
