#pragma once

#include <QWidget>

// A check box whose title wraps onto as many lines as it needs, as QCheckBox's own
// text cannot: large text sizes would cut it. Clicking the title toggles the box.

class QCheckBox;
class QLabel;

namespace norvalle {

class LabelledSwitch final : public QWidget {
public:
    explicit LabelledSwitch(const QString& title, QWidget* parent = nullptr);

    QCheckBox* box() const { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QCheckBox* box_;
    QLabel* title_;
};

} // namespace norvalle
