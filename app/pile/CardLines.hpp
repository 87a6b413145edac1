#pragma once

#include "app/presentation/StatusLine.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/CardLines.hpp"

#include <QColor>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

// The small rows of the full card: a symbol before a wrapping plain text, the target line
// and the call line.
namespace norvalle {

// The symbol (none: no symbol) in `symbolColor`, then the text as it stands, wrapping;
// with `maxLines`, cut after that many lines with an ellipsis.
QWidget* makeSymbolText(const ViewEnvironment& environment, const std::string& symbol,
                        const QColor& symbolColor, const QString& text, const QFont& font,
                        const QColor& color, QWidget* parent,
                        std::optional<int> maxLines = std::nullopt);

// A status line: its symbol in the symbol run's colour, then its text runs in one
// wrapping text, each in its own colour, character for character.
QWidget* makeStatusLineText(const ViewEnvironment& environment,
                            const std::vector<StatusRun<QColor>>& runs, const QFont& font,
                            QWidget* parent);

// By when the thing is due (coralText once late), after a calendar symbol.
QWidget* makeTargetLine(const ViewEnvironment& environment, const CardLines::Target& target,
                        QWidget* parent);

// When to call (semibold, coralText once late, else petrol) and why, after a phone; it
// wraps rather than being cut.
QWidget* makeCallLine(const ViewEnvironment& environment, const CardLines::Call& call,
                      QWidget* parent);

} // namespace norvalle
