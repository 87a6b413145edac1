#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <string>

// The live once pill, for items laid out as widgets (the agenda's lanes and bands).
namespace norvalle {

// Fixed at its own size; its tooltip and accessible name are "rhythm.once".
class OnceLabel : public QWidget {
public:
    OnceLabel(ViewEnvironment environment, std::string category, bool onBand,
              QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyEnvironment();

    ViewEnvironment environment_;
    std::string category_;
    bool onBand_;
};

} // namespace norvalle
