#pragma once

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <string>

// The notebook's pictures: empty states, sheets and notes show them by name.
namespace norvalle {

// Decorative: hidden from accessibility; shows nothing when the picture is missing.
class Illustration : public QWidget {
public:
    Illustration(const std::filesystem::path& resourceFolder, const std::string& name,
                 QWidget* parent = nullptr);

    // The picture of that base name in the resource folder's illustrations/: the
    // ".webp" file when there is one, else the ".png", else the ".svg" (rendered at
    // `side` pixels on its longer side); none when the first file found does not
    // decode (the next one is not tried), or when there is none.
    static QImage image(const std::filesystem::path& resourceFolder, const std::string& name,
                        int side = 512);

    bool hasPicture() const { return !image_.isNull(); }

protected:
    // The picture scaled to fit the frame, its aspect kept, centred.
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace norvalle
