#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <vector>

class QLabel;

// The year frieze's legend: a swatch and a word for each mark the frieze draws (call,
// to do, late, booked, projected and, while there are long events, the events'
// capsules), then a hand-written margin note. On one line while that fits the width,
// else the marks wrap and the note goes under them; a mark whose words are wider than the
// legend breaks them over lines.
namespace norvalle {

class MarginNote;

class YearLegend final : public QWidget {
public:
    YearLegend(ViewEnvironment environment, QWidget* parent = nullptr);

    // The events' mark shows only while the frieze has long events.
    void setShowsEvents(bool shows);
    // Whether the marks and the note stand on one line.
    bool isOneLine() const { return oneLine_; }
    // The words of the marks shown, in order.
    std::vector<QString> markTexts() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Swatch;
    struct Mark {
        QWidget* row;
        QWidget* swatch;
        QLabel* text;
    };
    // The size of a mark in a line `room` wide: its words on one line where they fit, else
    // broken between words over as many lines as they need.
    static QSize markSize(const Mark& mark, int room);
    // Places the marks and the note in `width`; returns the height they take.
    int arrange(int width, bool place) const;
    void applyLook();

    ViewEnvironment environment_;
    std::vector<Mark> marks_;
    MarginNote* note_ = nullptr;
    mutable bool oneLine_ = true;
};

} // namespace norvalle
