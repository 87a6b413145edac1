#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QWidget>
#include <optional>
#include <string>

class QLabel;

// The small tinted chips on a card: since when a thing is late, and that it is done by
// phone.
namespace norvalle {

// A symbol and a caption (semibold) in a tinted capsule padded 7 points left and right,
// 2 top and bottom. At the accessibility sizes the capsule becomes a rectangle with
// corners of 8 points and the caption may wrap.
class Chip : public QWidget {
public:
    struct Look {
        std::string symbol;
        QColor symbolColor;
        // A circle behind the symbol, 1.5 points beyond it on every side.
        std::optional<QColor> symbolBacking;
        QString text;
        QColor textColor;
        QColor tint;
    };

    Chip(const ViewEnvironment& environment, Look look, QWidget* parent = nullptr);

    bool isRoundedRectangle() const { return roundedRectangle_; }
    QLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    bool roundedRectangle_;
    QLabel* label_;
};

// "Late since 4 Mar" in coralText with a coral clock on a paper circle, tinted coral.
Chip* makeLateChip(const ViewEnvironment& environment, CalendarDate since,
                   QWidget* parent = nullptr);
// "To call" with a phone, in petrol, tinted petrol.
Chip* makeCallChip(const ViewEnvironment& environment, QWidget* parent = nullptr);

} // namespace norvalle
