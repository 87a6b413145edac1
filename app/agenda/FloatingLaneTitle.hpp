#pragma once

#include "app/presentation/gui/SpringAnimation.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QAbstractButton>

// The floating lane's title row, a button that folds and unfolds the lane: a chevron that
// points right while folded and down while open, then "agenda.floatingLane" in capitals,
// with " · " and the count of bands while folded. Its tooltip and accessible description
// say what pressing it does. The chevron turns on a quick spring, at once when motion is
// reduced.
namespace norvalle {

class FloatingLaneTitle final : public QAbstractButton {
public:
    static constexpr int leadingInset = 32;
    static constexpr double chevronWidth = 11;
    static constexpr double spacing = 3;

    explicit FloatingLaneTitle(const ViewEnvironment& environment, QWidget* parent = nullptr);

    void setState(std::int64_t count, bool folded);
    bool isFolded() const { return folded_; }
    // The title as written: upper-cased, with the count while folded.
    QString titleText() const;
    // The chevron's turn in degrees: 0 folded, 90 open.
    double chevronTurn() const { return turn_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;

    const ViewEnvironment& environment_;
    std::int64_t count_ = 0;
    bool folded_ = false;
    double turn_ = 90;
    SpringAnimation turning_{{0.2, 0.85}, this};
};

} // namespace norvalle
