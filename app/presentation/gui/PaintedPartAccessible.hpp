#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// The accessible interface of one part a canvas paints (a block, a capsule, a row): a
// leaf without an object of its own, child of its canvas's interface, found by its
// index. A subclass tells whether the index still stands, its name, place and role.
namespace norvalle {

template <class Canvas> class PaintedPartAccessible : public QAccessibleInterface {
public:
    PaintedPartAccessible(Canvas* canvas, int index) : canvas_(canvas), index_(index) {}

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
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override { return {}; }

protected:
    // A rectangle of the canvas in screen coordinates.
    QRect onScreen(const QRect& local) const {
        return {canvas_->mapToGlobal(local.topLeft()), local.size()};
    }

    QPointer<Canvas> canvas_;
    int index_;
};

} // namespace norvalle
