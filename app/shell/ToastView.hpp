#pragma once

#include "app/model/state/Toast.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <optional>

// One toast: the check mark and the message, the undo or redo button and the close
// button, on a dark rounded card.

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace norvalle {

class AppModel;
class FadingShadow;
class SymbolLabel;
class UndoManager;

// Where the buttons of a toast go.
enum class ToastArrangement { oneRow, buttonsBelow };

// One row unless the text size is an accessibility size and the row, with the message
// on one line, is wider than the room: then the buttons go on a second line, at its
// trailing edge. At those sizes the message takes two lines at most where its title can
// be shortened to fit them, the whole text in its tooltip.
ToastArrangement toastArrangement(bool accessibilitySize, int oneRowWidth, int availableWidth);

class ToastView final : public QWidget {
    Q_OBJECT

public:
    // `undo` is the window's undo manager; the button does nothing without one.
    ToastView(AppModel& model, const ViewEnvironment& environment, UndoManager* undo, Toast toast,
              QWidget* parent = nullptr);

    // The text shown: the masked text while titles are masked (by the setting or during
    // a screen capture) and there is one; shown again when the masking changes.
    QString shownText() const;
    const std::string& toastId() const { return toast_.id; }
    // Its opacity is the toast's fade.
    FadingShadow* shadow() const { return shadow_; }
    ToastArrangement arrangement() const;
    // The width the one-row arrangement takes with the message on one line.
    int oneRowWidth() const;
    // The message's lines at most, at an accessibility text size.
    static constexpr int mostLines = 2;
    // The least width at which the message keeps to its most lines at an accessibility
    // text size, its title shortened as far as it may be; 0 at the other sizes.
    int leastShortWidth() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // The shown text or the text size changed, and with them the toast's size.
    void sizeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    void showText();
    // Shows the success mark only while every change is saved.
    void showSaved();
    void arrangeFor(int width);
    // The width the message has in a toast `width` wide.
    int messageWidthAt(int width) const;
    // The message as drawn in `messageWidth`: at an accessibility text size, its title
    // shortened to keep it to the most lines.
    QString fittedText(int messageWidth) const;

    AppModel& model_;
    Toast toast_;
    ViewEnvironment environment_;
    // The whole text shown; the label may draw it with its title shortened.
    QString text_;
    // leastShortWidth() for the text and font shown, once asked: the toast is placed
    // afresh at each step of its rise.
    mutable std::optional<int> leastShortWidth_;
    QLabel* message_;
    QWidget* messageBlock_;
    QWidget* buttons_;
    QBoxLayout* box_;
    SymbolLabel* check_;
    QPushButton* action_ = nullptr;
    QToolButton* close_;
    FadingShadow* shadow_;
};

} // namespace norvalle
