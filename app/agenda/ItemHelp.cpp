/*
 * Gathers the tooltip's lines in a list before joining them, so a newline stands only between two
 * lines and no lines give an empty string.
 */
#include "app/agenda/ItemHelp.hpp"

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QStringList>

namespace norvalle {

QString itemHelp(const ViewEnvironment& environment, const QString& title, bool titleCut,
                 bool completion) {
    QStringList help;
    if (titleCut)
        help << title;
    if (completion)
        help << environment.text("card.dragLabelMove");
    return help.join(QLatin1Char('\n'));
}

} // namespace norvalle
