#pragma once

// The colour swatch of a thing type: a circle in the type's palette colour, ringed in
// the separator colour, that opens a menu of the ten palette colours, one checkable
// entry each, with the chosen one checked. Assistive technology reads it as a menu
// button labelled "types.color" whose value is the chosen colour's name.

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QToolButton>
#include <string>
#include <string_view>

class QActionGroup;

namespace norvalle {

class PaletteButton final : public QToolButton {
    Q_OBJECT

public:
    // `side` is the swatch's diameter at the large text size; it scales with the body text.
    PaletteButton(const ViewEnvironment& environment, std::string selection, double side,
                  QWidget* parent = nullptr);

    const std::string& selection() const { return selection_; }
    // Shows another key, without telling selectionChosen.
    void setSelection(std::string key);
    // The localised name of the current key.
    QString selectionName() const;

    // The localised name of a palette key ("palette." and the key).
    static QString keyName(const ViewEnvironment& environment, std::string_view key);

signals:
    // The user chose an entry of the menu.
    void selectionChosen(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void makeEntries();
    void checkSelection();

    ViewEnvironment environment_;
    std::string selection_;
    double side_;
    QActionGroup* entries_ = nullptr;
};

} // namespace norvalle
