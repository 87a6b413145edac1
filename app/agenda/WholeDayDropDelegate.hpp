#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <QObject>
#include <functional>
#include <optional>

class QMimeData;

// One day as a drop target for the whole day: a thing or a completion dropped there is
// handed to the model without a time. The day lights the grid's shared whole-day target
// while a drag it takes is over it, and clears it on leaving only when it is still its
// own: leaving one day after entering the next leaves the next lit, whatever the order.
namespace norvalle {

class AppModel;

class WholeDayDropDelegate {
public:
    struct Target {
        std::function<std::optional<CalendarDate>()> get;
        std::function<void(std::optional<CalendarDate>)> set;
    };

    WholeDayDropDelegate(AppModel& model, CalendarDate day, Target target);

    // A completion is dragged, or the dragged thing has a drop kind.
    bool allowed() const;
    // Allowed, and the drag carries plain text.
    bool validate(const QMimeData* data) const;
    // The pointer is over the day: whether the drop would be taken here.
    bool updated();
    void exited();
    // Whether the drop was taken; the target is cleared.
    bool perform(const QMimeData* data, bool fromThisApplication);

private:
    AppModel& model_;
    CalendarDate day_;
    Target target_;
};

// Makes the header row's day cells whole-day drop targets through one filter on the row:
// `dayAt` gives the day under a point of the row.
class WholeDayDropFilter final : public QObject {
public:
    WholeDayDropFilter(AppModel& model, QWidget& row,
                       std::function<std::optional<CalendarDate>(QPointF)> dayAt,
                       WholeDayDropDelegate::Target target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WholeDayDropDelegate delegate(CalendarDate day) const;

    AppModel& model_;
    std::function<std::optional<CalendarDate>(QPointF)> dayAt_;
    WholeDayDropDelegate::Target target_;
    std::optional<CalendarDate> over_;
};

} // namespace norvalle
