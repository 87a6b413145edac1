#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <QWidget>
#include <vector>

class QHBoxLayout;
class QMimeData;
class QPushButton;
class QVBoxLayout;

// One day of the month grid: its number, room for the week's bands over it, then as many
// of the day's items as its height holds and a button counting the rest ("+N", with the
// bands that gave way over the day); a cell without room for one item row keeps that
// button beside its number. A click outside
// the items clears the selection, a double click opens a new event on the day, and a
// calendar event dragged from another day of the grid drops here.
namespace norvalle {

class AppModel;
class DayItemRow;
struct BlockDrawing;

class DayCell final : public QWidget {
public:
    struct Day {
        CalendarDate day;
        bool inMonth = true;
        bool isToday = false;
        // What the week's bands keep free under the day's number.
        double reserved = 0;
        // The week's bands over the day that gave way, counted with its items left out.
        std::int64_t hiddenBands = 0;
    };

    DayCell(AppModel& model, ViewEnvironment environment, const BlockDrawing& drawing,
            QWidget* parent = nullptr);

    // Shows the day and reads its items again.
    void setDay(const Day& day);
    void refresh();
    // The height of an item row with the space after it, at the look's text size.
    static double itemPitch(const ViewEnvironment& environment);
    const Day& day() const { return day_; }

    QPushButton* dayButton() const { return number_; }
    // The overflow button, under the rows or in the day header.
    QPushButton* moreButton() const { return more_; }
    // The rows shown, in order.
    const std::vector<DayItemRow*>& rows() const { return rows_; }
    bool isDropTarget() const { return dropTarget_; }

    // A drop of plain text: refused from another application (which could move any
    // event by its id) or without text; otherwise taken, the model acting on it once
    // the drop has returned.
    bool takeDrop(const QMimeData* data, bool fromThisApplication);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyLook();
    void startDrag(const QString& payload);
    // Puts the overflow button counting `count` items after the rows or in the header.
    void showMore(std::int64_t count, bool inHeader);

    AppModel& model_;
    ViewEnvironment environment_;
    const BlockDrawing& drawing_;
    Day day_;
    QVBoxLayout* layout_ = nullptr;
    QHBoxLayout* headerRow_ = nullptr;
    QWidget* bandSpace_ = nullptr;
    QPushButton* number_ = nullptr;
    QPushButton* more_ = nullptr;
    std::vector<DayItemRow*> rows_;
    bool dropTarget_ = false;
};

} // namespace norvalle
