#pragma once

#include <QObject>
#include <QPointer>

// Places the model's toast over a widget, at its foot, and follows the model.

class QWidget;

namespace norvalle {

class AppModel;
class ToastView;
class UndoManager;
struct ViewEnvironment;

// The toast is a child of `host`, padded 16 points left and right and 20 at the
// bottom, as wide as its one-row form allows; it rises into place when it comes and
// is gone at once when the model clears it.
class ToastOverlay final : public QObject {
public:
    ToastOverlay(AppModel& model, const ViewEnvironment& environment, UndoManager* undo,
                 QWidget& host);

    // The toast shown now; null when there is none.
    ToastView* toastView() const { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    QRect placement() const;

    AppModel& model_;
    const ViewEnvironment& environment_;
    UndoManager* undo_;
    QWidget& host_;
    QPointer<ToastView> view_;
};

} // namespace norvalle
