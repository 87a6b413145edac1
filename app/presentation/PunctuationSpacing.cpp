/*
 * Keeps the French spacing rules in a function-local static, initialised at the first call.
 */
#include "app/presentation/PunctuationSpacing.hpp"

namespace norvalle {

const DataText::Rules& punctuationSpacing() {
    static const DataText::Rules rules{{"fr", NonBreakingSpaces{":;?!\u00bb", "\u00ab"}}};
    return rules;
}

} // namespace norvalle
