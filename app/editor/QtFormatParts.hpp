#pragma once

// A Qt date-time display format ("dd/MM/yyyy HH:mm", "M/d/yyyy h:mm AP") split into its
// fields and the literal text between them, so that a format can be rewritten field by
// field without touching quoted text.

#include <QString>
#include <vector>

namespace norvalle {

struct QtFormatPart {
    // The field's letter as Qt writes it ('d', 'M', 'y', 'h', 'H', 'm', 's', 'z', 't'),
    // 'a' for the AM/PM field ("AP", "ap", "A", "a"); null for literal text.
    QChar letter;
    // How many times the letter is repeated: "dd" gives 2.
    qsizetype count = 0;
    // The part as the format writes it, quotes included.
    QString source;
    // Literal text as it shows, quotes removed; empty for a field.
    QString text;

    bool isField() const { return !letter.isNull(); }
};

// The parts in their order; joining their sources gives the format back. An unclosed
// quote runs to the end of the format, as Qt reads it.
std::vector<QtFormatPart> qtFormatParts(const QString& format);

} // namespace norvalle
