#pragma once

#include "app/agenda/GridBlock.hpp"
#include "app/clock/WallTime.hpp"
#include "app/pile/DayChoice.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

// The hour rows of one day in the choose-a-day form, each under its hour label: a free
// hour is a button, tinted with the thing's category, that picks the hour's start; any
// other hour shows the blocks that start in it, and one that holds none is faded. The
// rows are made anew only when what they show changes.

class QPushButton;
class QVBoxLayout;

namespace norvalle {

class TakenBlock;

class DayHours final : public QWidget {
public:
    struct Hours {
        DayChoice::Span span;
        DayChoice::Hours free;
        std::vector<GridBlock> blocks;
        // The category that tints the buttons.
        std::string category;
        bool operator==(const Hours&) const = default;
    };
    struct Row {
        std::int64_t hour = 0;
        QWidget* widget = nullptr;
        // The free hour's button; none for a taken hour.
        QPushButton* button = nullptr;
        std::vector<TakenBlock*> blocks;
        bool faded = false;
    };

    DayHours(const ViewEnvironment& environment, std::function<void(WallTime)> pick,
             QWidget* parent);

    void setHours(Hours hours);
    const std::vector<Row>& rows() const { return rows_; }

private:
    void rebuild();
    Row makeRow(std::int64_t hour);
    QPushButton* makeButton(std::int64_t hour, QWidget* parent);

    ViewEnvironment environment_;
    std::function<void(WallTime)> pick_;
    QVBoxLayout* column_;
    Hours hours_;
    bool shown_ = false;
    std::vector<Row> rows_;
};

} // namespace norvalle
