// The accessible interfaces of the week canvas and its blocks.
#include "app/agenda/WeekCanvasAccessible.hpp"

#include "app/agenda/WeekCanvas.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <map>

namespace norvalle {
namespace {

class BlockAccessible final : public QAccessibleInterface {
public:
    BlockAccessible(WeekCanvas* canvas, int index) : canvas_(canvas), index_(index) {}

    bool isValid() const override {
        return canvas_ && index_ < static_cast<int>(canvas_->faces().size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return canvas_ ? canvas_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return canvas_ ? QAccessible::queryAccessibleInterface(canvas_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name)
            return {};
        return QString::fromStdString(
            canvas_->faces()[static_cast<std::size_t>(index_)].spokenLabel);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const BlockFrame& frame = canvas_->faces()[static_cast<std::size_t>(index_)].frame;
        const QRect local =
            QRectF(canvas_->widgetPoint({frame.x, frame.y}), QSizeF(frame.width, frame.height))
                .toAlignedRect();
        return {canvas_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<WeekCanvas> canvas_;
    int index_;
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
    ~CanvasAccessible() override { weekCanvasChildrenChanged(*canvas_); }

    int childCount() const override { return static_cast<int>(canvas_->faces().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto& made = children()[canvas_];
        const auto found = made.find(index);
        if (found != made.end())
            return QAccessible::accessibleInterface(found->second);
        auto* block = new BlockAccessible(canvas_, index);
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
    for (const auto& [index, id] : found->second)
        QAccessible::deleteAccessibleInterface(id);
    children().erase(found);
}

} // namespace norvalle
