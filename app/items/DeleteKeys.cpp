/*
 * Turns key presses in the screen's window into deletions or a cleared selection. The object
 * filters the screen to follow its Show and Hide events, and listen() adds or removes the same
 * object as an application filter in step with them. Key presses then go through handle(), where a
 * failed condition passes the key on and only a key that is acted on is swallowed.
 */
#include "app/items/DeleteKeys.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace norvalle {
namespace {

constexpr Qt::KeyboardModifiers blockingModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isDeleteKey(int key) {
    return key == Qt::Key_Backspace || key == Qt::Key_Delete;
}

bool editsText(const QWidget* widget) {
    if (!widget) {
        return false;
    }
    // These count as text editors even when read-only, unlike the two text areas below.
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) {
        return true;
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
        return !text->isReadOnly() || (text->textInteractionFlags() & Qt::TextEditable);
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    return false;
}

} // namespace

DeleteKeys::DeleteKeys(QWidget& screen, AppModel& model)
    : QObject(&screen), screen_(screen), model_(model) {
    screen_.installEventFilter(this);
    // A screen that is already visible sends no further Show event, so the first state is read
    // directly.
    listen(screen_.isVisible());
}

DeleteKeys::~DeleteKeys() {
    listen(false);
}

void DeleteKeys::listen(bool on) {
    if (on == listening_) {
        return;
    }
    listening_ = on;
    if (on) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

bool DeleteKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &screen_) {
        if (event->type() == QEvent::Show) {
            listen(true);
        } else if (event->type() == QEvent::Hide) {
            listen(false);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    return handle(watched, static_cast<const QKeyEvent&>(*event));
}

bool DeleteKeys::handle(QObject* receiver, const QKeyEvent& key) {
    const bool escape = key.key() == Qt::Key_Escape;
    if (!escape && !isDeleteKey(key.key())) {
        return false;
    }
    if (key.modifiers() & blockingModifiers) {
        return false;
    }
    // An application filter also hears keys sent to objects that are no widgets, such as a
    // QWindow; the cast passes those on.
    const auto* target = qobject_cast<const QWidget*>(receiver);
    if (!target || target->window() != screen_.window()) {
        return false;
    }
    // A popup or modal window hears its own keys first: a context menu or an alert
    // closes on Escape and must not clear the agenda behind it.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
        return false;
    }
    if (editsText(QApplication::focusWidget()) || editsText(target)) {
        return false;
    }
    if (model_.hasOpenSheet()) {
        return false;
    }
    AppSession& session = model_.session();
    if (escape) {
        // With nothing to clear, Escape stays free for whoever else handles it.
        if (!session.selection() && !session.chosenTrackerId()) {
            return false;
        }
        session.setSelection(std::nullopt);
        session.setChosenTrackerId(std::nullopt);
        return true;
    }
    // The key is swallowed even when nothing was deleted, because the hint has answered it.
    if (!model_.deleteSelection()) {
        model_.deleteSelectionHint();
    }
    return true;
}

} // namespace norvalle
