#pragma once

#include "app/presentation/gui/IllustrationFile.hpp"

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

// The notebook's pictures: empty states, sheets and notes show them by name.
namespace norvalle {

// Decorative: hidden from accessibility; shows nothing when the picture is missing. The
// file is read when the picture is first painted or asked about, so that one never shown
// costs nothing; a drawing is rendered at the size and pixel ratio it is painted at, and
// again when a new text size or screen changes them.
class Illustration : public QWidget {
public:
    Illustration(const std::filesystem::path& resourceFolder, const std::string& name,
                 QWidget* parent = nullptr);

    // The picture of that base name (IllustrationFile::read), a drawing rendered at
    // `side` pixels on its longer side.
    static QImage image(const std::filesystem::path& resourceFolder, const std::string& name,
                        int side = 512);

    bool hasPicture() const { return !file().isNull(); }

protected:
    // The picture scaled to fit the frame, its aspect kept, centred.
    void paintEvent(QPaintEvent* event) override;

private:
    const IllustrationFile& file() const;

    std::filesystem::path resourceFolder_;
    std::string name_;
    mutable std::optional<IllustrationFile> file_;
    // The picture as last painted, and the device pixels it was made for.
    QImage drawn_;
    QSize drawnFor_;
};

} // namespace norvalle
