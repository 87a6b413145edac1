#pragma once

// A Qt date-time display format written as people read it in the interface language,
// for a line that tells how to type a date: "dd/MM/yyyy HH:mm" reads "dd/mm/yyyy hh:mm"
// in English and "jj/mm/aaaa hh:mm" in French, "M/d/yyyy h:mm AP" reads
// "mm/dd/yyyy hh:mm AM/PM". Days, months, hours and minutes read with two letters,
// whether or not the field writes a leading zero; fields without a letter of their own
// (names of months or days, seconds) read as the format writes them.

#include <QString>

namespace norvalle {

class Phrases;

QString readableDateFormat(const QString& qtFormat, const Phrases& phrases);

} // namespace norvalle
