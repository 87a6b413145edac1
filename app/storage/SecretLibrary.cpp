/*
 * Turns a shared library into a table of typed function pointers. Both `open`, for a library by
 * name, and `get`, for the program's one shared table, hand `resolveAll` to `SharedLibrary` to
 * fill that table.
 */
#include "app/storage/SecretLibrary.hpp"

#include "app/libraries/SharedLibrary.hpp"

namespace norvalle {
namespace {

SecretLibrary resolveAll(const SharedLibrary& library) {
    // Value-initialised, so each pointer is null until its `resolve`; a function added to the
    // struct needs its own line here, or a call to it goes through null.
    SecretLibrary secret{};
    library.resolve("secret_password_lookup_binary_sync", secret.passwordLookupBinarySync);
    library.resolve("secret_password_store_binary_sync", secret.passwordStoreBinarySync);
    library.resolve("secret_password_clear_sync", secret.passwordClearSync);
    library.resolve("secret_value_new", secret.valueNew);
    library.resolve("secret_value_get", secret.valueGet);
    library.resolve("secret_value_unref", secret.valueUnref);
    // GLib's own, found through the libraries libsecret brings.
    library.resolve("g_cancellable_new", secret.cancellableNew);
    library.resolve("g_cancellable_cancel", secret.cancellableCancel);
    library.resolve("g_object_unref", secret.objectUnref);
    library.resolve("g_error_free", secret.errorFree);
    library.resolve("g_utf8_validate", secret.utf8Validate);
    return secret;
}

} // namespace

std::variant<SecretLibrary, std::string> SecretLibrary::open(const std::string& name) {
    return SharedLibrary::open(name, &resolveAll);
}

const SecretLibrary* SecretLibrary::get() {
    // The name the library's runtime package installs, with its ABI's major version.
    return SharedLibrary::openedOnce(NORVALLE_SECRET_SONAME, &resolveAll, "Keychain",
                                     "no keychain");
}

} // namespace norvalle
