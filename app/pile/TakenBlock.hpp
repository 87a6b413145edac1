#pragma once

#include "app/agenda/GridBlock.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// One block of the agenda that takes an hour of the choose-a-day form: its title on one
// line, then its start and end, on a rounded fill that tells an appointment (its
// category's colour), a completion and a calendar event apart.
namespace norvalle {

class TakenBlock final : public QWidget {
public:
    TakenBlock(const ViewEnvironment& environment, GridBlock block, QWidget* parent);

    const GridBlock& block() const { return block_; }
    // The block's start and end as the locale writes times, joined by an en dash.
    QString timesText() const;
    QColor fill() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewEnvironment environment_;
    GridBlock block_;
};

} // namespace norvalle
