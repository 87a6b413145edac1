#pragma once

#include "core/records/DataText.hpp"

namespace norvalle {

// Per interface language, the characters before which, and after which, a space must
// not break. Only French has rules: a space before : ; ? ! » and after «. The loaders
// of the built-in catalog and news hand it to DataText. Built once, then read only.
const DataText::Rules& punctuationSpacing();

} // namespace norvalle
