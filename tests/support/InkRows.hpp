#pragma once

// Where text is drawn in a widget's picture: with a cut text, fewer rows hold ink than
// when the same text is drawn whole.

#include <QImage>
#include <algorithm>
#include <utility>

namespace norvalle {

// The first and last rows of a picture where dark ink is drawn (the text of a light
// field); {height, -1} when none is.
inline std::pair<int, int> darkInkRows(const QImage& image) {
    int first = image.height();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) {
                first = std::min(first, y);
                last = y;
                break;
            }
    return {first, last};
}

} // namespace norvalle
