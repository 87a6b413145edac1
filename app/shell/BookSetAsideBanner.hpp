#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>

// The banner over the screens that tells, once, that the book could not be read (at the
// start or when a write found it damaged): under which name it was kept in the data
// folder, how many of its records did not read into the new book, and, while backup is
// on, that the backup brings the book back; and that the book opened without the
// single-instance lock, for a file system that has none. It stays until the user closes
// it and takes no space while there is nothing to tell.

class QLabel;
class QPushButton;
class QToolButton;

namespace norvalle {

class AppModel;
class SymbolLabel;

class BookSetAsideBanner final : public QWidget {
public:
    BookSetAsideBanner(AppModel& model, const ViewEnvironment& environment,
                       QWidget* parent = nullptr);

    QString message() const;
    QPushButton* backupButton() const { return backup_; }
    QToolButton* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();
    void follow();

    AppModel& model_;
    ViewEnvironment environment_;
    SymbolLabel* symbol_;
    QLabel* message_;
    QPushButton* backup_;
    QToolButton* close_;
};

} // namespace norvalle
