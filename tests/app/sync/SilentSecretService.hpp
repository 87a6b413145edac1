#pragma once

// A secret service that owns its bus name and never answers a call, as a keyring daemon
// that hangs does. Lives on its own connection to the session bus, whose filter drops
// every call before anything could reply to it.

#include <gio/gio.h>

namespace norvalle {

class SilentSecretService {
public:
    SilentSecretService() {
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (address == nullptr)
            return;
        connection_ = g_dbus_connection_new_for_address_sync(
            address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        g_free(address);
        if (connection_ == nullptr)
            return;
        g_dbus_connection_add_filter(connection_, dropCalls, nullptr, nullptr);
        constexpr guint doNotQueue = 4;
        GVariant* reply = g_dbus_connection_call_sync(
            connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.secrets", doNotQueue),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply != nullptr) {
            guint answer = 0;
            g_variant_get(reply, "(u)", &answer);
            owned_ = answer == 1; // the primary owner
            g_variant_unref(reply);
        }
    }
    ~SilentSecretService() {
        if (connection_ != nullptr) {
            g_dbus_connection_close_sync(connection_, nullptr, nullptr);
            g_object_unref(connection_);
        }
    }
    SilentSecretService(const SilentSecretService&) = delete;
    SilentSecretService& operator=(const SilentSecretService&) = delete;

    bool ownsTheName() const { return owned_; }

private:
    static GDBusMessage* dropCalls(GDBusConnection*, GDBusMessage* message, gboolean incoming,
                                   gpointer) {
        if (incoming &&
            g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
            g_object_unref(message);
            return nullptr;
        }
        return message;
    }

    GDBusConnection* connection_ = nullptr;
    bool owned_ = false;
};

} // namespace norvalle
