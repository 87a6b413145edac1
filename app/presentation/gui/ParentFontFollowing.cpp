/*
 * Copies a parent's font to a widget by means of an event filter on both. A change of parent moves
 * the second filter to the new parent and takes its font at once; a font change of the parent only
 * takes the font.
 */
#include "app/presentation/gui/ParentFontFollowing.hpp"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace norvalle {
namespace {

// Watches the widget for a new parent and its parent for a new font.
class ParentFontFollower final : public QObject {
public:
    explicit ParentFontFollower(QWidget& widget) : QObject(&widget), widget_(widget) {
        widget.installEventFilter(this);
        watch(widget.parentWidget());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::ParentChange) {
            watch(widget_.parentWidget());
            takeParentFont();
        } else if (watched == parent_ && event->type() == QEvent::FontChange) {
            takeParentFont();
        }
        // Only listens: both widgets still handle their events themselves.
        return false;
    }

private:
    void watch(QWidget* parent) {
        if (parent_)
            parent_->removeEventFilter(this);
        parent_ = parent;
        if (parent_)
            parent_->installEventFilter(this);
    }

    void takeParentFont() {
        // A window of its own keeps its font, and an equal font is not set again.
        if (parent_ && !widget_.isWindow() && widget_.font() != parent_->font())
            widget_.setFont(parent_->font());
    }

    QWidget& widget_;
    QPointer<QWidget> parent_;
};

} // namespace

void followParentFont(QWidget& widget) {
    // Owned by the widget, and so deleted with it.
    new ParentFontFollower(widget);
}

} // namespace norvalle
