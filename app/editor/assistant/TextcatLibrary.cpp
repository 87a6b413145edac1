/*
 * Binds the libexttextcat functions at run time through SharedLibrary, which receives resolveAll
 * to fill the table of function pointers. Callers go through get and must check for null before
 * using an entry.
 */
#include "app/editor/assistant/TextcatLibrary.hpp"

#include "app/libraries/SharedLibrary.hpp"

namespace norvalle {
namespace {

TextcatLibrary resolveAll(const SharedLibrary& library) {
    // The braces start every pointer at null, so none holds an indeterminate value before it is
    // resolved.
    TextcatLibrary textcat{};
    library.resolve("fp_Init", textcat.init);
    library.resolve("fp_Done", textcat.done);
    library.resolve("fp_SetProperty", textcat.setProperty);
    library.resolve("fp_Create", textcat.create);
    library.resolve("fp_Read", textcat.read);
    library.resolve("fp_Compare", textcat.compare);
    return textcat;
}

} // namespace

const TextcatLibrary* TextcatLibrary::get() {
    // The name the library's runtime package installs, with its ABI's major version.
    return SharedLibrary::openedOnce(NORVALLE_TEXTCAT_SONAME, &resolveAll, "ThingAssistant",
                                     "no language recognition");
}

} // namespace norvalle
