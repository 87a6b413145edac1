#pragma once

#include "app/clock/Clock.hpp"
#include "app/clock/Timer.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace norvalle {

class AppModel;
class Phrases;
struct BookUnavailability;

// What keeps the book closed, in the user's words: the cause, then what to do about it,
// the folder concerned as a detail; the general message when the cause is not known.
std::string bookUnavailableMessage(const Phrases& phrases,
                                   const std::optional<BookUnavailability>& unavailability);

// What the window shows while the book does not open: an alert alone, which names the
// cause and offers to try again or to quit. Trying again closes the alert, reopens the book 0.4 s
// later and asks again if it is still unavailable, with a line that says when it tried. The
// alert is part of the window, so no key can leave the window blank. It is drawn in the
// look's colours and type, and follows the look's text size while it shows.
class BookUnavailableView final : public QWidget {
    Q_OBJECT

public:
    BookUnavailableView(AppModel& model, Clock& clock, const ViewEnvironment& environment,
                        QWidget* parent = nullptr);

    // Whether the alert shows; true each time the view is made.
    bool isAsking() const { return isAsking_; }
    void retry();
    // The line that tells the last try, empty until a try found the book still unavailable.
    QString triedLine() const;

signals:
    void quitRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    void setAsking(bool asking);
    void tellTried();
    void fitAlert();

    AppModel& model_;
    Clock& clock_;
    ViewEnvironment environment_;
    QWidget* alert_;
    QLabel* title_;
    QLabel* message_;
    QLabel* tried_;
    QPushButton* retryButton_;
    QPushButton* quitButton_;
    Timer wait_;
    bool isAsking_ = true;
};

} // namespace norvalle
