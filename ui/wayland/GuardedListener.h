#pragma once
// The program's listeners as libwayland calls them: no exception unwinds
// through libwayland's C frames. Each listener is handed to
// libwayland as guarded<listener>, which keeps what escapes it; whoever
// calls wl_display_dispatch*() or wl_display_roundtrip() calls
// rethrow_kept() once that has returned, and the exception goes on from
// there as from any other call.

namespace ui::wayland {

// Keeps the exception being handled (the first, when more come before
// they are rethrown).
void keep_exception() noexcept;
// Throws the exception kept, if there is one, and forgets it.
void rethrow_kept();

template<auto Listener>
struct Guarded;

template<class... Arguments, void (*Listener)(Arguments...)>
struct Guarded<Listener> {
    static void call(Arguments... arguments) noexcept
    {
        try {
            Listener(arguments...);
        } catch (...) {
            keep_exception();
        }
    }
};

// The listener as libwayland calls it.
template<auto Listener>
inline constexpr auto guarded = &Guarded<Listener>::call;

}
