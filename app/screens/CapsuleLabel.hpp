#pragma once

#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/TypeScale.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QFont>
#include <QMargins>
#include <optional>

// A short plain text on a filled capsule: the screens' tags, reasons and marks.
namespace norvalle {

struct CapsuleLook {
    QMargins margins;
    TextStyle style;
    std::optional<QFont::Weight> weight;
    ColorToken fill;
    double fillOpacity = 1.0;
    // The text's colour; none keeps the look's text colour.
    std::optional<ColorToken> text;
};

class CapsuleLabel final : public PlainLabel {
public:
    CapsuleLabel(const ViewEnvironment& environment, const QString& text, CapsuleLook look,
                 QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewEnvironment environment_;
    CapsuleLook look_;
};

} // namespace norvalle
