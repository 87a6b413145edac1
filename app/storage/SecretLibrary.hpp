#pragma once

// libsecret, opened at the first keychain call rather than with the program: with the
// GLib libraries it brings it is a tenth of the libraries mapped before `main`, and the
// keychain is read on a worker.

#include <libsecret/secret.h>
#include <optional>
#include <string>
#include <variant>

namespace norvalle {

struct SecretLibrary {
    decltype(&::secret_password_lookup_binary_sync) passwordLookupBinarySync;
    decltype(&::secret_password_store_binary_sync) passwordStoreBinarySync;
    decltype(&::secret_password_clear_sync) passwordClearSync;
    decltype(&::secret_value_new) valueNew;
    decltype(&::secret_value_get) valueGet;
    decltype(&::secret_value_unref) valueUnref;
    decltype(&::g_cancellable_new) cancellableNew;
    decltype(&::g_cancellable_cancel) cancellableCancel;
    decltype(&::g_object_unref) objectUnref;
    decltype(&::g_error_free) errorFree;
    decltype(&::g_utf8_validate) utf8Validate;

    // The library, opened once for the whole program; none where it cannot be opened,
    // said once.
    static const SecretLibrary* get();
    // The library of that name; the reason where it does not open or lacks one of the
    // functions.
    static std::variant<SecretLibrary, std::string> open(const std::string& name);
};

} // namespace norvalle
