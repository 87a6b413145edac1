#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QToolButton>
#include <functional>
#include <string>

// A round icon button of a card (share, edit): the symbol alone, its label as tooltip and
// accessible name. It takes the keyboard by Tab only, so a click leaves the focus where it
// was (the panel keeps its keys).
namespace norvalle {

class CardButton final : public QToolButton {
    Q_OBJECT

public:
    CardButton(const ViewEnvironment& environment, const std::string& symbol, const QString& label,
               std::function<void()> action, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewEnvironment environment_;
    std::string symbol_;
};

} // namespace norvalle
