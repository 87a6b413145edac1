#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QDialog>
#include <filesystem>

// The About panel: the program's icon (AppIconPicture.hpp), name and version, and under them the
// credits in the small secondary text with the product word linked to its site, every line centred.
// A window of the main window's, closed with its button or Escape.

class QLabel;
class QPushButton;

namespace norvalle {

class AboutPanel final : public QDialog {
public:
    AboutPanel(const ViewEnvironment& environment, const std::filesystem::path& resourceFolder,
               const QString& version, QWidget* parent = nullptr);

    QLabel* icon() const { return picture_; }
    QLabel* credits() const { return credits_; }

private:
    void applyLook();

    ViewEnvironment environment_;
    std::filesystem::path resourceFolder_;
    QLabel* picture_;
    QLabel* name_;
    QLabel* version_;
    QLabel* credits_;
    QPushButton* close_;
};

} // namespace norvalle
