#include "app/storage/SecretServiceKeychain.hpp"

#include <cstring>
#include <libsecret/secret.h>

namespace norvalle {
namespace {

const SecretSchema* schema() {
    static const SecretSchema value = {Keychain::service,
                                       SECRET_SCHEMA_NONE,
                                       {
                                           {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                           {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                           {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       },
                                       0,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr};
    return &value;
}

} // namespace

std::optional<std::string> SecretServiceKeychain::readKeychainItem(const std::string& account) {
    return lookUpKeychainItem(account, {}).text;
}

Keychain::Lookup SecretServiceKeychain::lookUpKeychainItem(const std::string& account,
                                                           std::stop_token stop) {
    GCancellable* cancellable = g_cancellable_new();
    Lookup lookup;
    {
        // A keyring that never answers holds the call until the bus's own time-out.
        const std::stop_callback cancel(stop, [cancellable] { g_cancellable_cancel(cancellable); });
        GError* error = nullptr;
        SecretValue* value = secret_password_lookup_binary_sync(
            schema(), cancellable, &error, "service", Keychain::service, "account", account.c_str(),
            nullptr);
        lookup.answered = error == nullptr;
        if (error)
            g_error_free(error);
        if (value) {
            gsize length = 0;
            const gchar* bytes = secret_value_get(value, &length);
            if (bytes && g_utf8_validate(bytes, static_cast<gssize>(length), nullptr))
                lookup.text.emplace(bytes, length);
            secret_value_unref(value);
        }
    }
    g_object_unref(cancellable);
    return lookup;
}

bool SecretServiceKeychain::writeKeychainItem(const std::string& text, const std::string& account) {
    GError* error = nullptr;
    SecretValue* value =
        secret_value_new(text.data(), static_cast<gssize>(text.size()), "text/plain");
    // Storing under the same attributes replaces the item's secret: one item per account.
    gboolean stored = secret_password_store_binary_sync(
        schema(), SECRET_COLLECTION_DEFAULT, Keychain::label, value, nullptr, &error, "service",
        Keychain::service, "account", account.c_str(), nullptr);
    secret_value_unref(value);
    if (error) {
        g_error_free(error);
        return false;
    }
    return stored;
}

void SecretServiceKeychain::deleteKeychainItem(const std::string& account) {
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "service", Keychain::service, "account",
                               account.c_str(), nullptr);
    if (error)
        g_error_free(error);
}

} // namespace norvalle
