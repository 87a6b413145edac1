#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/Lane.hpp"

#include <QAbstractButton>

class QFrame;

// The mark in the floating lane's gutter in front of a row of chips: a coral clock on a
// paper disc for late things, a double arrow for things open over the whole period.
// Pressed, it explains itself in a popup beside it that Escape or a click outside closes;
// the explanation is also its tooltip and its accessible name.
namespace norvalle {

class LaneMark final : public QAbstractButton {
public:
    static constexpr int explanationWidth = 260;
    static constexpr int explanationPadding = 12;

    LaneMark(const ViewEnvironment& environment, LaneChipRow::Kind kind, QWidget* parent = nullptr);

    LaneChipRow::Kind kind() const { return kind_; }
    QString explanation() const;
    // Whether the explanation is shown.
    bool explains() const;
    QFrame* explanationPopup() const { return popup_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void explain();

    const ViewEnvironment& environment_;
    LaneChipRow::Kind kind_;
    QFrame* popup_ = nullptr;
};

} // namespace norvalle
