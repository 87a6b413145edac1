#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QAbstractButton>

// The floating lane's title row, a button that folds and unfolds the lane: a chevron that
// points right while folded and down while open, then "agenda.floatingLane" in capitals,
// with " · " and the count of bands while folded. Its tooltip and accessible description
// say what pressing it does.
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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font() const;

    const ViewEnvironment& environment_;
    std::int64_t count_ = 0;
    bool folded_ = false;
};

} // namespace norvalle
