#pragma once

// A box of text on a rounded tinted background: the preview sentence on cream, the
// note of the ready-made thing behind a thing.

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QFrame>

class QLabel;

namespace norvalle {

class RoundedBox final : public QFrame {
public:
    RoundedBox(const ViewEnvironment& environment, const ColorToken& fill, double radius,
               QWidget* parent);

    QLabel* label() const { return label_; }
    void setText(const QString& text);
    // A picture before the text, hidden from accessibility; a null one shows none.
    void setLeading(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewEnvironment environment_;
    const ColorToken& fill_;
    double radius_;
    QLabel* leading_;
    QLabel* label_;
};

} // namespace norvalle
