#pragma once

// libexttextcat, opened at the first sentence whose language is asked rather than with
// the program: no step before the first frame tells a language.

#include <libexttextcat/fingerprint.h>

namespace norvalle {

struct TextcatLibrary {
    decltype(&::fp_Init) init;
    decltype(&::fp_Done) done;
    decltype(&::fp_SetProperty) setProperty;
    decltype(&::fp_Create) create;
    decltype(&::fp_Read) read;
    decltype(&::fp_Compare) compare;

    // The library, opened once for the whole program; none where it cannot be opened,
    // said once.
    static const TextcatLibrary* get();
};

} // namespace norvalle
