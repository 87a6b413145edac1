#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class DateFormat;
U_NAMESPACE_END

namespace norvalle {

// ICU date formatters by locale and skeleton, built once for the process: building one
// costs about a thousand times as much as formatting with it. Each formatter writes
// in UTC with the proleptic Gregorian calendar, so a day is written from the moment of
// its noon in UTC and a time of day from a fixed day, whatever the device's zone and
// its clock changes. Safe from any thread: formatters are only used through const
// calls.
namespace DateFormatCache {

// The formatter of that ICU locale name and skeleton ("EEEdMMM", "jmm"), kept until
// the process ends; null only when ICU can build none at all.
const icu::DateFormat* formatter(std::string_view localeName, std::string_view skeleton);

// The same, built anew on every call (what the cache saves; for comparison).
std::unique_ptr<icu::DateFormat> built(std::string_view localeName, std::string_view skeleton);

} // namespace DateFormatCache

} // namespace norvalle
