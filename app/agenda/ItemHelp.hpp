#pragma once

#include <QString>

namespace norvalle {

struct ViewEnvironment;

// The tooltip of an agenda item: its whole title when the item draws it cut short and,
// for a completion, that it moves by dragging; empty for neither.
QString itemHelp(const ViewEnvironment& environment, const QString& title, bool titleCut,
                 bool completion);

} // namespace norvalle
