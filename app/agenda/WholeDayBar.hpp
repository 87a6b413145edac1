#pragma once

#include "app/agenda/WholeDayEntry.hpp"
#include "app/items/ItemClicks.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/BlockDrawing.hpp"

#include <QWidget>

// One item of the whole-day lane as an agenda item, by what it stands for:
// - a whole-day calendar event: a grey capsule with its title ("agenda.busy" while titles
//   are masked; struck through, and said to be cancelled, when its organiser called it
//   off) and chevrons where it goes on beyond the shown days; a click selects it, a
//   double click opens the event editor, and a pull never moves it: when it ends the model
//   says why;
// - a thing planned for the day: its category's icon and its title on the planned cloud,
//   with the once pill for a thing that does not come back; a click selects the booking, a
//   double click opens the booking's calendar event or else the thing, a pull drags it;
// - a completion without a time: a check and its title on a pale capsule; a click selects
//   it, a double click opens the thing, a pull drags the completion.
// Each has the agenda item's menu and the selection ring; the chevrons are drawn and not
// read out. An item too narrow for its title ends it with "…" and shows it whole as its
// tooltip (a completion's tooltip says too that it moves by dragging).
namespace norvalle {

class AppModel;

class WholeDayBar final : public QWidget {
public:
    // Room kept beside the item on each side.
    static constexpr double outerInset = 4;
    static constexpr double eventInset = 6;
    static constexpr double spacing = 3;
    static constexpr double pullDistance = 4;

    WholeDayBar(AppModel& model, const ViewEnvironment& environment, const BlockDrawing& drawing,
                QWidget* parent = nullptr);

    void setEntry(WholeDayEntry entry);
    const WholeDayEntry& entry() const { return entry_; }
    // The title shown: an event's is masked while the model masks agenda titles.
    QString shownTitle() const;
    QString spokenLabel() const;
    // The title as drawn in the item's width, "…" ending what does not fit; none where
    // not even its first five letters and "…" fit, the item then showing its marks.
    QString fittedTitle() const;
    // Whether the bar draws nothing that tells what it is: an event with no room for its
    // title's readable start and no mark that it runs on before or after.
    bool showsNothing() const;
    QString toolTipText() const;
    bool isSelected() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    Selection selection() const;
    ItemClicks::Actions actions();
    QRectF itemRect() const;
    QFont titleFont() const;
    // The title's font as drawn: smaller, down to `smallestTitleScale`, where the usual
    // one leaves fewer than five letters before "…".
    QFont fittedFont() const;
    static constexpr double smallestTitleScale = 0.6;
    // Where the title stands: the item's content less its symbols and marks.
    QRectF titleRect() const;
    void paintEventBar(QPainter& painter, const AgendaEvent& event) const;
    void paintPlanned(QPainter& painter, const Slot& slot) const;
    void paintDone(QPainter& painter, const DoneSlot& done) const;
    void paintSymbol(QPainter& painter, QPointF leftCentre, std::string_view name,
                     const QColor& color) const;
    void describe();

    AppModel& model_;
    const ViewEnvironment& environment_;
    const BlockDrawing& drawing_;
    WholeDayEntry entry_;
    ItemClicks clicks_;
    // Where a press on an event began, for its pull.
    std::optional<QPointF> eventPress_;
    bool eventPulled_ = false;
};

} // namespace norvalle
