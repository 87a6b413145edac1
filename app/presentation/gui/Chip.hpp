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
// corners of 8 points and the caption may wrap; at any size a chip given less than its
// one-line width wraps its caption in such a rectangle rather than cut it. The colours
// are the look's of the moment.
class Chip : public QWidget {
public:
    // A design token at an opacity.
    struct Paint {
        ColorToken token;
        double opacity = 1.0;
    };
    struct Look {
        std::string symbol;
        Paint symbolColor;
        // A circle behind the symbol, 1.5 points beyond it on every side.
        std::optional<Paint> symbolBacking;
        QString text;
        Paint textColor;
        Paint tint;
    };

    Chip(const ViewEnvironment& environment, Look look, QWidget* parent = nullptr);

    bool isRoundedRectangle() const { return roundedRectangle_; }
    QLabel* label() const { return label_; }

    // The caption on one line; at least the symbol and the caption's longest word.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    // The width of the chip beside its caption: padding, symbol and gap.
    int besideCaption() const;
    int oneLineWidth() const;
    bool wraps(int width) const { return roundedRectangle_ || width < oneLineWidth(); }

    ViewEnvironment environment_;
    Look look_;
    bool roundedRectangle_ = false;
    QLabel* label_;
    QWidget* symbol_ = nullptr;
};

// "Late since 4 Mar" in coralText with a coral clock on a paper circle, tinted coral.
Chip* makeLateChip(const ViewEnvironment& environment, CalendarDate since,
                   QWidget* parent = nullptr);
// "To call" with a phone, in petrol, tinted petrol.
Chip* makeCallChip(const ViewEnvironment& environment, QWidget* parent = nullptr);

} // namespace norvalle
