#pragma once
// libsystemd's D-Bus functions, loaded only when a box opens on a desktop
// whose session bus exists, and unloaded when nothing needs them: the
// program links nothing of it, and runs without it.

#include <systemd/sd-bus.h>

#include <memory>

namespace ui::accessibility {

struct SdBus {
    decltype(&sd_bus_open_user) open_user;
    decltype(&sd_bus_new) create;
    decltype(&sd_bus_set_address) set_address;
    decltype(&sd_bus_set_bus_client) set_bus_client;
    decltype(&sd_bus_start) start;
    decltype(&sd_bus_close_unref) drop; // without waiting for what is unsent
    decltype(&sd_bus_is_ready) is_ready;
    decltype(&sd_bus_get_unique_name) unique_name;
    decltype(&sd_bus_get_fd) get_fd;
    decltype(&sd_bus_get_events) get_events;
    decltype(&sd_bus_get_timeout) get_timeout;
    decltype(&sd_bus_process) process;
    decltype(&sd_bus_call) call;
    decltype(&sd_bus_call_async) call_async;
    decltype(&sd_bus_send) send;
    decltype(&sd_bus_add_fallback) add_fallback;
    decltype(&sd_bus_slot_unref) slot_unref;
    decltype(&sd_bus_message_new_method_call) new_method_call;
    decltype(&sd_bus_message_new_method_return) new_method_return;
    decltype(&sd_bus_message_new_signal) new_signal;
    decltype(&sd_bus_message_unref) message_unref;
    decltype(&sd_bus_message_append) append;
    decltype(&sd_bus_message_open_container) open_container;
    decltype(&sd_bus_message_close_container) close_container;
    decltype(&sd_bus_message_read) read;
    decltype(&sd_bus_message_enter_container) enter_container;
    decltype(&sd_bus_message_get_interface) get_interface;
    decltype(&sd_bus_message_get_member) get_member;
    decltype(&sd_bus_message_get_path) get_path;
    decltype(&sd_bus_message_get_type) get_type;
    decltype(&sd_bus_reply_method_errorf) reply_error;
    decltype(&sd_bus_error_free) error_free;
};

class SdBusLibrary {
public:
    // Null when the library is not installed (or lacks a function).
    static std::unique_ptr<SdBusLibrary> load();
    ~SdBusLibrary(); // unloads it
    SdBusLibrary(SdBusLibrary const&) = delete;
    SdBusLibrary& operator=(SdBusLibrary const&) = delete;

    SdBus const& functions() const { return m_functions; }

private:
    SdBusLibrary(void* handle, SdBus const& functions)
        : m_handle(handle)
        , m_functions(functions)
    {
    }
    void* m_handle;
    SdBus m_functions;
};

}
