// The accessible interfaces of the week canvas and its blocks.
#include "app/agenda/WeekCanvasAccessible.hpp"

#include "app/agenda/WeekCanvas.hpp"
#include "app/presentation/gui/PaintedPartAccessible.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <map>

namespace norvalle {
namespace {

// A block, or after the blocks a mark of the events left out.
class WeekPartAccessible final : public PaintedPartAccessible<WeekCanvas> {
public:
    using PaintedPartAccessible::PaintedPartAccessible;

    // Indices run over the blocks first and then the marks: with 5 blocks and 2 marks, 0 to 6 are
    // valid and 7 is not. The counts are read anew on each call, so a part whose index falls past
    // the end of a shorter layout answers as invalid.
    bool isValid() const override {
        return canvas_ && index_ < static_cast<int>(canvas_->faces().size() +
                                                    canvas_->hiddenEventsMarks().size());
    }
    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name)
            return {};
        if (const HiddenEventsMark* mark = this->mark())
            return mark->text;
        return QString::fromStdString(
            canvas_->faces()[static_cast<std::size_t>(index_)].spokenLabel);
    }
    // Frames are kept in canvas coordinates, which start at the first hour, so widgetPoint adds
    // the 10 points above it: a block at y 0 lies at y 10 of the widget. toAlignedRect rounds
    // outward, so the whole-pixel rectangle still covers a fractional frame.
    QRect rect() const override {
        if (!isValid())
            return {};
        QRectF frame;
        if (const HiddenEventsMark* mark = this->mark()) {
            frame = mark->frame;
        } else {
            const BlockFrame& block = canvas_->faces()[static_cast<std::size_t>(index_)].frame;
            frame = QRectF(block.x, block.y, block.width, block.height);
        }
        return onScreen(
            QRectF(canvas_->widgetPoint(frame.topLeft()), frame.size()).toAlignedRect());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

private:
    // Needs a valid index, which text and rect check first. With 5 blocks, index 3 gives null,
    // meaning a block, and index 6 gives the second mark.
    const HiddenEventsMark* mark() const {
        const std::size_t faces = canvas_->faces().size();
        const auto index = static_cast<std::size_t>(index_);
        return index < faces ? nullptr : &canvas_->hiddenEventsMarks()[index - faces];
    }
};

// The block children made so far, by canvas and index, each registered once.
std::map<const WeekCanvas*, std::map<int, QAccessible::Id>>& children() {
    static std::map<const WeekCanvas*, std::map<int, QAccessible::Id>> made;
    return made;
}

class CanvasAccessible final : public QAccessibleWidget {
public:
    explicit CanvasAccessible(WeekCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Pane), canvas_(canvas) {}
    // The part interfaces go with the canvas's own. Only the canvas's address is used there, as
    // the key of the map, so no entry stays behind under the address of a canvas that is gone.
    ~CanvasAccessible() override { weekCanvasChildrenChanged(*canvas_); }

    int childCount() const override {
        return static_cast<int>(canvas_->faces().size() + canvas_->hiddenEventsMarks().size());
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto& made = children()[canvas_];
        // An index already met gives back the same object through its id. indexOfChild compares
        // pointers and depends on this.
        const auto found = made.find(index);
        if (found != made.end())
            return QAccessible::accessibleInterface(found->second);
        auto* block = new WeekPartAccessible(canvas_, index);
        // Registering hands the interface to Qt's accessibility cache, which owns it from then on;
        // the map keeps just the id needed to find or delete it.
        made[index] = QAccessible::registerAccessibleInterface(block);
        return block;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < childCount(); ++index)
            if (this->child(index) == child)
                return index;
        return -1;
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? canvas_->accessibleName() : QString();
    }

private:
    WeekCanvas* canvas_;
};

// Qt asks its factories with a class name, here the full one with its namespace. Null for another
// class leaves the object to the other factories.
QAccessibleInterface* canvasFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("norvalle::WeekCanvas") && object && object->isWidgetType())
        return new CanvasAccessible(static_cast<WeekCanvas*>(object));
    return nullptr;
}

} // namespace

void installWeekCanvasAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(canvasFactory);
        return true;
    }();
    (void)installed;
}

void weekCanvasChildrenChanged(WeekCanvas& canvas) {
    const auto found = children().find(&canvas);
    if (found == children().end())
        return;
    // An index may stand for another block after a new layout, so the old interfaces are deleted
    // by id before their entry is erased, and child() then registers new ones.
    for (const auto& [index, id] : found->second)
        QAccessible::deleteAccessibleInterface(id);
    children().erase(found);
}

} // namespace norvalle
