#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <vector>

// Widths of texts, each measured once per font: the side panel's rows repeat a few
// summaries, and the list measures every row again each time it lays them out. Holds a
// bounded number of fonts and texts, forgetting the oldest font and a full font's texts.
namespace norvalle {

class TextWidths {
public:
    double width(const QString& text, const QFont& font);

private:
    struct InFont {
        QFont font;
        QHash<QString, double> widths;
    };
    InFont& widthsIn(const QFont& font);

    std::vector<InFont> fonts_;
};

} // namespace norvalle
