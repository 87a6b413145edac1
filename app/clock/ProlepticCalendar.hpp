#pragma once

#include <memory>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace norvalle {

// ICU's Gregorian calendar in `zone`, Gregorian before 1582 as well (ICU switches to
// the Julian calendar there by default), with a skipped wall time read forward to
// the next valid one and a repeated one read as the first.
std::unique_ptr<icu::GregorianCalendar> prolepticCalendar(const icu::TimeZone& zone);

} // namespace norvalle
