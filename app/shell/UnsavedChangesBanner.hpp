#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The banner over the screens that says, while the book lacks changes the user made, why
// and what to do, then that they are not saved; and, in a line of its own, while calendar
// changes wait to be written, why, in which calendar and what to do. It goes by
// itself once they are written, and takes no space until then. While another program
// has replaced or moved the book, or another copy took it, it offers to open the book as
// it stands now, which first asks whether to lose the changes it names: beside the message,
// or under it where beside it the button would take more than a third of the row.

class QGridLayout;
class QLabel;
class QPushButton;

namespace norvalle {

class AppModel;
class SymbolLabel;

class UnsavedChangesBanner final : public QWidget {
public:
    UnsavedChangesBanner(AppModel& model, const ViewEnvironment& environment,
                         QWidget* parent = nullptr);

    QString message() const;
    QPushButton* openNowButton() const { return openNow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    void follow();
    // The button beside the message or under it, as the banner's width leaves it room.
    void placeButton();

    AppModel& model_;
    ViewEnvironment environment_;
    SymbolLabel* symbol_;
    QLabel* message_;
    QPushButton* openNow_;
    QGridLayout* grid_ = nullptr;
    bool buttonUnder_ = false;
};

} // namespace norvalle
