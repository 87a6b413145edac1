#pragma once

// A plain label that asks for the width of its whole text on one line and wraps only
// when it gets less: a mark placed after it in a row then follows its last word.

#include "app/presentation/gui/PlainLabel.hpp"

namespace norvalle {

class FittedLabel final : public PlainLabel {
public:
    FittedLabel(const QString& text, QWidget* parent);

    QSize sizeHint() const override;
};

} // namespace norvalle
