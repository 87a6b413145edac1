#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

// The calendar-access banner of the agenda screen: while the calendars may not be read,
// it asks to connect them (and says the week shown is the demo one), or says access was
// denied. It lays itself out in a row when the row fits its width, else as a column.
namespace norvalle {

class AppModel;
class CalendarService;

class ConnectBanner final : public QWidget {
    Q_OBJECT

public:
    ConnectBanner(AppModel& model, CalendarService& calendar, const ViewEnvironment& environment,
                  QWidget* parent = nullptr);

    // Reads the access and the demo agenda again.
    void refresh();
    bool isWide() const { return wide_; }
    // The width the row needs.
    int wideWidth() const;
    QLabel* title() const { return title_; }
    QLabel* body() const { return body_; }
    QPushButton* button() const { return button_; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    void arrange(bool wide);

    AppModel& model_;
    CalendarService& calendar_;
    ViewEnvironment environment_;
    QGridLayout* grid_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* body_;
    QPushButton* button_;
    bool wide_ = false;
    bool arranged_ = false;
};

} // namespace norvalle
