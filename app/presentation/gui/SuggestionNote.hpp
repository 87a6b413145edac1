#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

class QLabel;

// A small boxed note in coral: an illustration of 36 points, or the open-envelope
// symbol without one, beside a text whose product word links to the product's site.
// The text is shown as plain text apart from that one link.

namespace norvalle {

class SuggestionNote final : public QWidget {
public:
    SuggestionNote(const ViewEnvironment& environment, const std::filesystem::path& resourceFolder,
                   const QString& text, const std::optional<std::string>& image,
                   QWidget* parent = nullptr);

    QLabel* textLabel() const { return text_; }
    // The illustration or the symbol beside the text.
    QWidget* picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewEnvironment environment_;
    QWidget* picture_;
    QLabel* text_;
};

} // namespace norvalle
