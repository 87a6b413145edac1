#pragma once

#include "app/presentation/gui/TypeScale.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QWidget>
#include <functional>
#include <string>

// A symbol beside a text wrapped over as many lines as it needs, both in one colour of
// the look: the warnings and notes of the backup tab. The text shows as it stands.

namespace norvalle {

class PlainLabel;
class SymbolLabel;

// The coral of warnings and the secondary text colour, as the look gives them.
QColor coralTextColor(const ViewEnvironment& environment);
QColor secondaryColor(const ViewEnvironment& environment);

class SymbolTextRow final : public QWidget {
public:
    using ColorOf = QColor (*)(const ViewEnvironment&);

    SymbolTextRow(const ViewEnvironment& environment, std::string symbol, ColorOf color,
                  QWidget* parent = nullptr, TextStyle style = TextStyle::body);

    void setText(const QString& text);
    QString text() const;
    const std::string& symbolName() const;

private:
    void redraw();

    ViewEnvironment environment_;
    ColorOf color_;
    TextStyle style_;
    SymbolLabel* symbol_;
    PlainLabel* label_;
};

} // namespace norvalle
