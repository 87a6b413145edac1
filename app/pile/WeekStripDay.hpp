#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QAbstractButton>

// One day of the week strip: the narrow weekday over the day of the month in a circle,
// and a dot when the day holds a planned thing. The bound day is checked (selected for
// assistive tools) and drawn on petrol; today when not bound is written in coral. A day
// that may not be chosen is disabled and drawn faded; the dot keeps its room either way.
namespace norvalle {

class WeekStripDay final : public QAbstractButton {
public:
    struct Face {
        CalendarDate day;
        QString weekday;
        bool isBound = false;
        bool isToday = false;
        bool hasMark = false;
        bool isOpen = true;
        bool operator==(const Face&) const = default;
    };

    WeekStripDay(const ViewEnvironment& environment, QWidget* parent);

    void setFace(Face face);
    const Face& face() const { return face_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double circleSide() const;

    ViewEnvironment environment_;
    Face face_;
};

} // namespace norvalle
