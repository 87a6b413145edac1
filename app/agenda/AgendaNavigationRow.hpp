#pragma once

#include <QWidget>

// The agenda's navigation row: the mode picker at the leading edge and the period's steps
// (previous, today, next) at the trailing edge, on one line where both fit at their
// natural widths, else the steps on a second line under the picker, so that a narrow
// column or large text never squeezes or cuts a button.
namespace norvalle {

class AgendaNavigationRow final : public QWidget {
public:
    // Both groups become the row's children.
    AgendaNavigationRow(QWidget* modes, QWidget* steps, QWidget* parent = nullptr);

    // Whether the two groups stand on one line at `width`.
    bool fitsOneLine(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* modes_;
    QWidget* steps_;
};

} // namespace norvalle
