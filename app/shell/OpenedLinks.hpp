#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

namespace norvalle {

// The arguments that are links of the program's own scheme ("norvalle:"), in order;
// everything else on a command line (files, options) is not a link to open.
QList<QUrl> norvalleLinks(const QStringList& arguments);

} // namespace norvalle
