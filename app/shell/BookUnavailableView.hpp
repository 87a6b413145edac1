#pragma once

#include "app/clock/Clock.hpp"
#include "app/clock/Timer.hpp"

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

// What keeps the book closed, in the user's words with the folder concerned; the
// general message when the cause is not known.
std::string bookUnavailableMessage(const Phrases& phrases,
                                   const std::optional<BookUnavailability>& unavailability);

// What the window shows while the book does not open: an alert alone, which names the
// cause and offers to try again or to quit. Trying again closes the alert, reopens the book 0.4 s
// later and asks again if it is still unavailable. The alert is part of the window,
// so no key can leave the window blank.
class BookUnavailableView final : public QWidget {
    Q_OBJECT

public:
    BookUnavailableView(AppModel& model, Clock& clock, const Phrases& phrases,
                        QWidget* parent = nullptr);

    // Whether the alert shows; true each time the view is made.
    bool isAsking() const { return isAsking_; }
    void retry();

signals:
    void quitRequested();

private:
    void setAsking(bool asking);
    void fitAlertHeight();

    AppModel& model_;
    Clock& clock_;
    const Phrases& phrases_;
    QWidget* alert_;
    QLabel* message_;
    QPushButton* retryButton_;
    Timer wait_;
    bool isAsking_ = true;
};

} // namespace norvalle
