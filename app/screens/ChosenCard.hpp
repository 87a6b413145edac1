#pragma once

#include <QString>

// A card a screen lists, of which one may be the chosen one. Qt 6.4 has no setter for an
// accessible state, so one accessibility factory tells which card is chosen and names it.
namespace norvalle {

class ChosenCard {
public:
    virtual ~ChosenCard() = default;
    virtual bool isChosen() const = 0;
    // The card's name for assistive technology.
    virtual QString cardName() const = 0;
};

// Installs that factory, once; a card calls it before it is shown.
void installChosenCardAccessible();

} // namespace norvalle
