#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QLabel;

// The month grid's row of weekday names: one centred name per day column, the columns cut
// as the week rows cut theirs, 8 points above and below the names.
namespace norvalle {

class WeekdayHeader final : public QWidget {
public:
    explicit WeekdayHeader(QWidget* parent = nullptr);

    // The names shown, one per column: up to seven.
    void setNames(const std::vector<QString>& names);
    std::vector<QString> names() const;
    void setLook(const QFont& font, const QColor& color);
    // The width the columns are cut over, from the left edge: the week rows' width, which
    // a scroll bar beside the rows makes narrower than the header.
    void setColumnsWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeNames();

    std::vector<QLabel*> labels_;
    std::size_t shown_ = 0;
    int columnsWidth_ = -1;
};

} // namespace norvalle
