#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// The delete keys of the agenda screen. While the screen shows, one application event
// filter hears every key press: Backspace and Delete delete what the agenda has
// selected (or say why nothing could be), Escape clears the selection and the chosen
// thing.
namespace norvalle {

class AppModel;

class DeleteKeys final : public QObject {
    Q_OBJECT

public:
    // Follows `screen`'s showing and hiding; the model must outlive it.
    DeleteKeys(QWidget& screen, AppModel& model);
    ~DeleteKeys() override;

    // Whether the application filter is installed (while the screen shows).
    bool isListening() const { return listening_; }

    // One key press sent to `receiver`: whether it was acted on (and so is swallowed).
    // Passed on: other keys; Shift, Ctrl, Alt or Meta held (the keypad flag does not
    // count); a key for another window than the screen's (the settings window among
    // them) or while a popup or a modal window is up (a context menu, an alert); a
    // focused text editor; an open sheet; Escape with nothing selected or chosen.
    bool handle(QObject* receiver, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listen(bool on);

    QWidget& screen_;
    AppModel& model_;
    bool listening_ = false;
};

} // namespace norvalle
