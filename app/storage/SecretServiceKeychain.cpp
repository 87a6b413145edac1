/*
 * Reads, stores and clears secrets through libsecret's blocking calls, reached by the function
 * table of `SecretLibrary`. Each operation first asks for that table and gives up quietly when
 * there is none. Items are found by the same schema and the same two attributes in all three
 * calls, so a change to one must be made in the others, or stored items are no longer found. The
 * GLib objects and errors a call hands over are released by hand before it returns.
 */
#include "app/storage/SecretServiceKeychain.hpp"

#include "app/storage/SecretLibrary.hpp"

#include <cstring>

namespace norvalle {
namespace {

const SecretSchema* schema() {
    // Static, so the pointer handed out stays valid for the whole run. The entry with the null
    // name ends the attribute list. With SECRET_SCHEMA_NONE the schema's name is matched too, so
    // renaming it would hide the items already stored.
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
    // An empty stop token never asks for a stop, so this read waits until the service answers or
    // the call fails.
    return lookUpKeychainItem(account, {}).text;
}

Keychain::Lookup SecretServiceKeychain::lookUpKeychainItem(const std::string& account,
                                                           std::stop_token stop) {
    const SecretLibrary* secret = SecretLibrary::get();
    if (secret == nullptr)
        return {};
    GCancellable* cancellable = secret->cancellableNew();
    Lookup lookup;
    {
        // A keyring that never answers holds the call until the bus's own time-out.
        const std::stop_callback cancel(
            stop, [secret, cancellable] { secret->cancellableCancel(cancellable); });
        GError* error = nullptr;
        SecretValue* value = secret->passwordLookupBinarySync(schema(), cancellable, &error,
                                                              "service", Keychain::service,
                                                              "account", account.c_str(), nullptr);
        // No error and no value means the service answered that it has no such item; a cancelled
        // or failed call sets the error and counts as unanswered.
        lookup.answered = error == nullptr;
        if (error)
            secret->errorFree(error);
        if (value) {
            gsize length = 0;
            const gchar* bytes = secret->valueGet(value, &length);
            // Text that is not UTF-8 is left out although `answered` stays true. The bytes belong
            // to `value`, so they are copied before its unref.
            if (bytes && secret->utf8Validate(bytes, static_cast<gssize>(length), nullptr))
                lookup.text.emplace(bytes, length);
            secret->valueUnref(value);
        }
    }
    // Only after the inner block: the callback's destructor waits for a cancel running on another
    // thread, which still uses this object.
    secret->objectUnref(cancellable);
    return lookup;
}

bool SecretServiceKeychain::writeKeychainItem(const std::string& text, const std::string& account) {
    const SecretLibrary* secret = SecretLibrary::get();
    if (secret == nullptr)
        return false;
    GError* error = nullptr;
    SecretValue* value =
        secret->valueNew(text.data(), static_cast<gssize>(text.size()), "text/plain");
    // Storing under the same attributes replaces the item's secret: one item per account.
    gboolean stored = secret->passwordStoreBinarySync(
        schema(), SECRET_COLLECTION_DEFAULT, Keychain::label, value, nullptr, &error, "service",
        Keychain::service, "account", account.c_str(), nullptr);
    secret->valueUnref(value);
    if (error) {
        secret->errorFree(error);
        return false;
    }
    return stored;
}

void SecretServiceKeychain::deleteKeychainItem(const std::string& account) {
    const SecretLibrary* secret = SecretLibrary::get();
    if (secret == nullptr)
        return;
    GError* error = nullptr;
    secret->passwordClearSync(schema(), nullptr, &error, "service", Keychain::service, "account",
                              account.c_str(), nullptr);
    if (error)
        secret->errorFree(error);
}

} // namespace norvalle
