/*
 * Opens libsystemd at run time and gathers the sd-bus functions the program calls into one table,
 * all of them or none. load() fills the table and hands it over together with the library's
 * handle, which the returned object closes when destroyed. The table's pointers are good only
 * while that object lives, so buses, slots and messages must be released before it goes.
 */
#include "ui/accessibility/SdBusLibrary.h"

#include <dlfcn.h>

namespace ui::accessibility {

namespace {

constexpr char const* library_name = "libsystemd.so.0";

// The pointer's type comes from the field passed in. Nothing checks that the name belongs to that
// field, so the two must be paired with care.
template <typename Function>
bool look_up(void* handle, char const* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

}

std::unique_ptr<SdBusLibrary> SdBusLibrary::load()
{
    // RTLD_NOW makes unresolved functions fail here, not at a later call; RTLD_LOCAL keeps the
    // library's symbols from serving libraries loaded afterwards.
    void* handle = dlopen(library_name, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    SdBus f {};
    // The chain stops at the first missing name, leaving the later fields null, so a partly filled
    // table is thrown away below. A field added to SdBus needs its look_up here, or it stays null
    // unnoticed.
    bool const found = look_up(handle, "sd_bus_open_user", f.open_user) && look_up(handle, "sd_bus_new", f.create)
        && look_up(handle, "sd_bus_set_address", f.set_address) && look_up(handle, "sd_bus_set_bus_client", f.set_bus_client)
        && look_up(handle, "sd_bus_start", f.start) && look_up(handle, "sd_bus_close_unref", f.drop) && look_up(handle, "sd_bus_is_ready", f.is_ready)
        && look_up(handle, "sd_bus_get_unique_name", f.unique_name) && look_up(handle, "sd_bus_get_fd", f.get_fd)
        && look_up(handle, "sd_bus_get_events", f.get_events) && look_up(handle, "sd_bus_get_timeout", f.get_timeout)
        && look_up(handle, "sd_bus_process", f.process) && look_up(handle, "sd_bus_call", f.call)
        && look_up(handle, "sd_bus_call_async", f.call_async)
        && look_up(handle, "sd_bus_send", f.send) && look_up(handle, "sd_bus_add_fallback", f.add_fallback)
        && look_up(handle, "sd_bus_slot_unref", f.slot_unref)
        && look_up(handle, "sd_bus_message_new_method_call", f.new_method_call)
        && look_up(handle, "sd_bus_message_new_method_return", f.new_method_return)
        && look_up(handle, "sd_bus_message_new_signal", f.new_signal)
        && look_up(handle, "sd_bus_message_unref", f.message_unref) && look_up(handle, "sd_bus_message_append", f.append)
        && look_up(handle, "sd_bus_message_open_container", f.open_container)
        && look_up(handle, "sd_bus_message_close_container", f.close_container)
        && look_up(handle, "sd_bus_message_read", f.read)
        && look_up(handle, "sd_bus_message_enter_container", f.enter_container)
        && look_up(handle, "sd_bus_message_get_interface", f.get_interface)
        && look_up(handle, "sd_bus_message_get_member", f.get_member)
        && look_up(handle, "sd_bus_message_get_path", f.get_path) && look_up(handle, "sd_bus_message_get_type", f.get_type)
        && look_up(handle, "sd_bus_reply_method_errorf", f.reply_error) && look_up(handle, "sd_bus_error_free", f.error_free);
    if (!found) {
        // No object owns the handle yet, so it is closed by hand.
        dlclose(handle);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<SdBusLibrary>(new SdBusLibrary(handle, f));
}

SdBusLibrary::~SdBusLibrary()
{
    dlclose(m_handle);
}

}
