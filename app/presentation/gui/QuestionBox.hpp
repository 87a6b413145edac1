#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QMessageBox>
#include <QString>

// Every question and alert the program asks in a message box. Its title, also the
// window's title, stands over its message; both show as they stand, never as markup.
// The box is as wide as its texts ask: the title whole on its line and in the desktop's
// title bar (where the program's name follows it), the message within a comfortable
// measure of the body font, so that a sentence takes a few lines rather than a narrow
// column. It takes the colours and type of the live look at its whole text size (whatever
// the asking view's cap), its icon growing with the text, and follows it while open. It
// deletes itself when closed; its creator adds the buttons and opens it with open().

class QLabel;

namespace norvalle {

class QuestionBox : public QMessageBox {
public:
    // An empty message leaves the title alone.
    QuestionBox(QWidget* parent, const ViewEnvironment& environment, Icon icon,
                const QString& title, const QString& message);

    // The message under the title; a change while open sizes the box again.
    void setMessage(const QString& message);
    const QString& message() const { return message_; }
    // The labels that show the title and the message (none while the message is empty).
    QLabel* titleLabel() const;
    QLabel* messageLabel() const;

    // The width the desktop's title bar needs to show the window's title whole, beside
    // the window manager's buttons.
    int titleBarWidth() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLook();
    // Draws the icon at the side the style gives it at the look's text size.
    void drawIcon();
    // Gives the message its measure; QMessageBox then takes its width from it.
    void measureTexts();
    // Sizes the open box again for its texts, in the look's fonts.
    void layOutTexts();
    // Widens the box, after QMessageBox sized it, as far as the title bar needs.
    void widenForTitleBar();

    ViewEnvironment environment_;
    QString message_;
};

} // namespace norvalle
