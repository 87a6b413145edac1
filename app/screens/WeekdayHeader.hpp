#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>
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
    // The font, narrowed so that the widest name fits a column of this width.
    QFont fittedFont(const QFont& font, int column) const;

    std::vector<QLabel*> labels_;
    std::size_t shown_ = 0;
    int columnsWidth_ = -1;
    // The look's font, once given.
    std::optional<QFont> font_;
    // The height of a name in that font.
    std::optional<int> lineHeight_;
};

} // namespace norvalle
