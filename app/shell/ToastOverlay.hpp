#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

// Places the model's toast over a widget, at its foot, and follows the model.

class QWidget;

namespace norvalle {

class AppModel;
class ToastView;
class UndoManager;
struct ViewEnvironment;

// The toast is a child of `host`, padded 16 points left and right and 20 at the
// bottom, as wide as its one-row form allows. It leaves free the parts of the host kept
// clear of toasts (ToastPlacement.hpp), and moves when they move, show or hide. It rises
// from the bottom edge and fades in when it comes; when the model clears or replaces it,
// it sinks back and fades out, and is gone once it has. Its place is worked out from the
// host's size whenever the host is resized, also while it rises: a toast the model holds
// before the host is laid out ends where the laid-out host puts it.
class ToastOverlay final : public QObject {
public:
    ToastOverlay(AppModel& model, const ViewEnvironment& environment, UndoManager* undo,
                 QWidget& host);

    // The toast shown now, not one leaving; null when there is none.
    ToastView* toastView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void rise();
    void leave(ToastView& view);
    // Puts the toast at its place, lowered by the part of its rise still to come.
    void place();
    QRect placement() const;
    // Whether a toast at `place` would cover a part never to be covered that shows.
    bool coversNeverCovered(const QRect& place) const;
    // Finds the host's parts kept clear of toasts, and follows their moves.
    void findKeptClear();

    AppModel& model_;
    const ViewEnvironment& environment_;
    UndoManager* undo_;
    QWidget& host_;
    QPointer<ToastView> view_;
    std::vector<QPointer<QWidget>> keptClear_;
    // How far the toast shown has risen from the host's bottom edge to its place, 0 to 1.
    qreal risen_ = 1;
};

} // namespace norvalle
