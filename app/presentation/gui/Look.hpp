#pragma once

#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/gui/TypeScale.hpp"

#include <QObject>

// The program's one live look: light or dark, and the type scale of the chosen text
// size. Views read it when they paint, or apply it again when it tells a change. It also
// carries the desktop's reduce-motion setting, which views read as they start a motion
// (it changes nothing drawn, so it tells no change).
namespace norvalle {

class Look final : public QObject {
    Q_OBJECT

public:
    explicit Look(ColorScheme scheme = ColorScheme::light,
                  TypeScale type = TypeScale::fromDesktop(), QObject* parent = nullptr);

    ColorScheme scheme() const { return scheme_; }
    const TypeScale& type() const { return type_; }

    // Each tells `changed` when the value differs from the present one.
    void setScheme(ColorScheme scheme);
    void setType(const TypeScale& type);
    bool reducesMotion() const { return reducesMotion_; }
    void setReducesMotion(bool reduces) { reducesMotion_ = reduces; }

signals:
    void changed();

private:
    ColorScheme scheme_;
    TypeScale type_;
    bool reducesMotion_ = false;
};

} // namespace norvalle
