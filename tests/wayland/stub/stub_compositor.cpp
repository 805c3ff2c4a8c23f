// A stub Wayland compositor for the native desktop's tests: what a real
// compositor will not do on request (close a surface again and again, take
// its seat away and announce another, offer an old layer shell) it does
// when the scenario named on its command line says so. It offers only what
// the program uses: wl_compositor, wl_shm with its pools and buffers, one
// wl_output of 1024 x 768, a wl_seat with a pointer and a keyboard, and
// zwlr_layer_shell_v1 at the version asked for. It shows nothing: it
// prints what the program did, a line an event, for the test script to
// check:
//
//   layer N made scope=SCOPE layer=L     a layer surface was made
//   layer N configure WxH                its configure was sent
//   layer N set_layer L                  it was moved to another layer
//   layer N commit buffer WxH | empty    a commit after its configure
//   layer N closed                       the stub closed it
//   layer N destroyed
//   seat removed | seat added | pointer bound
//   click layer N at X,Y
//   global GLOBAL added
//   program exit CODE | program signal NUMBER | timeout
//
// Usage: stub_compositor SCENARIO LAYER-SHELL-VERSION -- PROGRAM [ARG...]
// The program is run as its one client (through WAYLAND_SOCKET). The stub
// ends when the program does, or after a minute, ending the program.
//
// Scenarios (a box is a layer surface of the scope vigia-pausa-box, the
// strip one of vigia-pausa):
//   answer          clicks OK on each box once it is drawn (and each strip
//                   made has committed after its configure)
//   close-storm     closes each strip as soon as it is made, for two
//                   seconds; then ends the program (SIGTERM) once a strip
//                   is drawn
//   seat-again      once a box is drawn, removes the seat and announces a
//                   new one, and clicks OK through the new seat's pointer
//   box-closed      closes the first box as soon as it is drawn; then
//                   answers boxes
//   failing-global  once the strip is drawn, announces a global of the
//                   interface stub_allocation_fails; then answers boxes
//   failing-global-first  announces that global from the start
//   memory-back     while a box is new (its first second), the file that
//                   VIGIA_MEMFD_REFUSED_WHILE names exists; answers boxes

#include <layer-shell-server.h>
#include <wayland-server.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int32_t output_width = 1024;
constexpr std::int32_t output_height = 768;
constexpr int output_refresh_mhz = 60'000;
constexpr std::uint32_t compositor_version = 4;
constexpr std::uint32_t output_version = 3;
constexpr std::uint32_t seat_version = 5;
constexpr std::uint32_t highest_layer_shell_version = 4;
// How long the stub lets the program run at most.
constexpr int time_limit_ms = 60'000;
// How long the close-storm scenario closes every strip.
constexpr int storm_ms = 2'000;
// How long the memory-back scenario keeps memory refused once a box comes.
constexpr int memory_refused_ms = 1'000;
// The OK button's centre, from the bottom of a box: a margin of 12 pixels
// under a button 26 pixels high.
constexpr std::int32_t ok_from_bottom = 12 + 13;
constexpr std::uint32_t left_button = 0x110; // BTN_LEFT

constexpr std::string_view strip_scope = "vigia-pausa";
constexpr std::string_view box_scope = "vigia-pausa-box";

// A global no compositor offers, announced by the failing-global scenario.
wl_interface const allocation_fails_interface { "stub_allocation_fails", 1, 0, nullptr, 0, nullptr };

struct LayerSurface;

struct Surface {
    wl_resource* resource { nullptr };
    wl_resource* pending_buffer { nullptr };
    bool attached { false };
    LayerSurface* layer { nullptr };
};

struct LayerSurface {
    int number { 0 };
    wl_resource* resource { nullptr };
    Surface* surface { nullptr };
    std::string scope;
    std::uint32_t width { 0 };
    std::uint32_t height { 0 };
    bool configure_sent { false };
    bool committed_since_configure { false };
    bool closed { false };
    std::int32_t buffer_width { 0 };
    std::int32_t buffer_height { 0 };
    bool drawn { false };
    bool clicked { false };
};

struct Stub {
    std::string scenario;
    std::uint32_t layer_shell_version { 4 };
    wl_display* display { nullptr };
    wl_event_loop* loop { nullptr };
    wl_client* client { nullptr };
    pid_t program { -1 };
    bool running { true };
    int next_layer { 1 };
    std::vector<LayerSurface*> layers;
    wl_global* seat { nullptr };
    std::vector<wl_resource*> seats; // bound seats, of the seat in use
    std::vector<wl_resource*> pointers;
    bool storming { false };
    bool box_closed { false };
    bool seat_removed { false };
    bool seat_replaced { false }; // the new seat's pointer is there
    bool failing_global_sent { false };
    wl_event_source* memory_timer { nullptr };
    std::string memory_file;
};

Stub stub;

void say(char const* format, ...) __attribute__((format(printf, 1, 2)));
void say(char const* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::fflush(stdout);
}

bool is(LayerSurface const& layer, std::string_view scope)
{
    return layer.scope == scope;
}

void destroy_resource(wl_client*, wl_resource* resource)
{
    wl_resource_destroy(resource);
}

// --- what the scenarios do ---

void add_seat();

// Enter, press and release at the box's OK button, through every pointer
// of the seat in use.
void click_ok(LayerSurface& box)
{
    if (stub.pointers.empty())
        return;
    box.clicked = true;
    wl_fixed_t const x = wl_fixed_from_int(box.buffer_width / 2);
    wl_fixed_t const y = wl_fixed_from_int(box.buffer_height - ok_from_bottom);
    say("click layer %d at %d,%d", box.number, box.buffer_width / 2, box.buffer_height - ok_from_bottom);
    for (auto* pointer : stub.pointers) {
        bool const framed = wl_resource_get_version(pointer) >= WL_POINTER_FRAME_SINCE_VERSION;
        wl_pointer_send_enter(pointer, wl_display_next_serial(stub.display), box.surface->resource, x, y);
        if (framed)
            wl_pointer_send_frame(pointer);
        wl_pointer_send_button(pointer, wl_display_next_serial(stub.display), 0, left_button, WL_POINTER_BUTTON_STATE_PRESSED);
        if (framed)
            wl_pointer_send_frame(pointer);
        wl_pointer_send_button(pointer, wl_display_next_serial(stub.display), 1, left_button, WL_POINTER_BUTTON_STATE_RELEASED);
        if (framed)
            wl_pointer_send_frame(pointer);
    }
}

// Every strip made has committed after its configure.
bool strips_settled()
{
    for (auto const* layer : stub.layers) {
        if (is(*layer, strip_scope) && !layer->closed && !layer->committed_since_configure)
            return false;
    }
    return true;
}

// Clicks OK on the boxes drawn and not clicked yet, when the strips are
// settled (and, with seat-again, once the new seat's pointer is there).
void answer_boxes()
{
    if (stub.scenario == "close-storm" || !strips_settled())
        return;
    if (stub.scenario == "seat-again" && !stub.seat_replaced)
        return;
    for (auto* layer : stub.layers) {
        if (is(*layer, box_scope) && layer->drawn && !layer->clicked && !layer->closed)
            click_ok(*layer);
    }
}

int memory_back(void*)
{
    unlink(stub.memory_file.c_str());
    say("memory back");
    return 0;
}

void layer_made(LayerSurface& layer)
{
    if (stub.scenario == "memory-back" && is(layer, box_scope) && !stub.memory_timer) {
        int const fd = open(stub.memory_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0)
            close(fd);
        say("memory refused");
        stub.memory_timer = wl_event_loop_add_timer(stub.loop, memory_back, nullptr);
        wl_event_source_timer_update(stub.memory_timer, memory_refused_ms);
    }
}

void announce_failing_global()
{
    stub.failing_global_sent = true;
    wl_global_create(stub.display, &allocation_fails_interface, 1, nullptr, [](wl_client*, void*, std::uint32_t, std::uint32_t) {});
    say("global %s added", allocation_fails_interface.name);
}

void close_layer(LayerSurface& layer)
{
    layer.closed = true;
    zwlr_layer_surface_v1_send_closed(layer.resource);
    say("layer %d closed", layer.number);
}

void layer_drawn(LayerSurface& layer)
{
    if (stub.scenario == "box-closed" && is(layer, box_scope) && !stub.box_closed) {
        stub.box_closed = true;
        close_layer(layer);
    }
    if (stub.scenario == "close-storm" && is(layer, strip_scope) && !stub.storming) {
        std::fflush(stdout);
        kill(stub.program, SIGTERM);
    }
    if (stub.scenario == "failing-global" && is(layer, strip_scope) && !stub.failing_global_sent)
        announce_failing_global();
    if (stub.scenario == "seat-again" && is(layer, box_scope) && !stub.seat_removed) {
        stub.seat_removed = true;
        wl_global_destroy(stub.seat);
        stub.seat = nullptr;
        stub.seats.clear();
        stub.pointers.clear();
        say("seat removed");
        add_seat();
        say("seat added");
    }
}

int storm_over(void*)
{
    stub.storming = false;
    say("storm over");
    return 0;
}

// --- layer surfaces ---

void send_configure(LayerSurface& layer)
{
    std::uint32_t const width = layer.width ? layer.width : output_width;
    std::uint32_t const height = layer.height ? layer.height : output_height;
    zwlr_layer_surface_v1_send_configure(layer.resource, wl_display_next_serial(stub.display), width, height);
    layer.configure_sent = true;
    layer.committed_since_configure = false;
    say("layer %d configure %ux%u", layer.number, width, height);
}

void layer_committed(LayerSurface& layer, Surface& surface)
{
    if (layer.closed)
        return;
    if (!layer.configure_sent) {
        if (stub.storming && is(layer, strip_scope)) {
            close_layer(layer);
            return;
        }
        send_configure(layer);
        return;
    }
    layer.committed_since_configure = true;
    if (surface.attached && surface.pending_buffer) {
        auto* buffer = wl_shm_buffer_get(surface.pending_buffer);
        layer.buffer_width = buffer ? wl_shm_buffer_get_width(buffer) : 0;
        layer.buffer_height = buffer ? wl_shm_buffer_get_height(buffer) : 0;
        say("layer %d commit buffer %dx%d", layer.number, layer.buffer_width, layer.buffer_height);
        bool const first = !layer.drawn;
        layer.drawn = true;
        if (first)
            layer_drawn(layer);
    } else {
        say("layer %d commit empty", layer.number);
    }
    answer_boxes();
}

void layer_set_size(wl_client*, wl_resource* resource, std::uint32_t width, std::uint32_t height)
{
    auto& layer = *static_cast<LayerSurface*>(wl_resource_get_user_data(resource));
    layer.width = width;
    layer.height = height;
}

void layer_set_layer(wl_client*, wl_resource* resource, std::uint32_t to)
{
    say("layer %d set_layer %u", static_cast<LayerSurface*>(wl_resource_get_user_data(resource))->number, to);
}

struct zwlr_layer_surface_v1_interface const layer_surface_requests {
    .set_size = layer_set_size,
    .set_anchor = [](wl_client*, wl_resource*, std::uint32_t) {},
    .set_exclusive_zone = [](wl_client*, wl_resource*, std::int32_t) {},
    .set_margin = [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    .set_keyboard_interactivity = [](wl_client*, wl_resource*, std::uint32_t) {},
    .get_popup = [](wl_client*, wl_resource*) {},
    .ack_configure = [](wl_client*, wl_resource*, std::uint32_t) {},
    .destroy = destroy_resource,
    .set_layer = layer_set_layer,
};

void layer_surface_gone(wl_resource* resource)
{
    auto* layer = static_cast<LayerSurface*>(wl_resource_get_user_data(resource));
    say("layer %d destroyed", layer->number);
    if (layer->surface)
        layer->surface->layer = nullptr;
    std::erase(stub.layers, layer);
    delete layer;
    answer_boxes();
}

void get_layer_surface(wl_client* client, wl_resource* shell, std::uint32_t id, wl_resource* surface_resource, wl_resource*,
    std::uint32_t layer_number, char const* scope)
{
    auto* layer = new LayerSurface;
    layer->number = stub.next_layer++;
    layer->scope = scope;
    layer->surface = static_cast<Surface*>(wl_resource_get_user_data(surface_resource));
    layer->surface->layer = layer;
    layer->resource = wl_resource_create(client, &zwlr_layer_surface_v1_interface, wl_resource_get_version(shell), id);
    wl_resource_set_implementation(layer->resource, &layer_surface_requests, layer, layer_surface_gone);
    stub.layers.push_back(layer);
    say("layer %d made scope=%s layer=%u", layer->number, scope, layer_number);
    layer_made(*layer);
}

struct zwlr_layer_shell_v1_interface const layer_shell_requests {
    .get_layer_surface = get_layer_surface,
    .destroy = destroy_resource,
};

// --- surfaces, regions ---

void surface_attach(wl_client*, wl_resource* resource, wl_resource* buffer, std::int32_t, std::int32_t)
{
    auto& surface = *static_cast<Surface*>(wl_resource_get_user_data(resource));
    surface.pending_buffer = buffer;
    surface.attached = true;
}

void surface_frame(wl_client* client, wl_resource*, std::uint32_t id)
{
    auto* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
    wl_callback_send_done(callback, 0);
    wl_resource_destroy(callback);
}

void surface_commit(wl_client*, wl_resource* resource)
{
    auto& surface = *static_cast<Surface*>(wl_resource_get_user_data(resource));
    if (surface.layer)
        layer_committed(*surface.layer, surface);
    // The pixels are taken at once: the buffer goes back straight away.
    if (surface.attached && surface.pending_buffer)
        wl_buffer_send_release(surface.pending_buffer);
    surface.attached = false;
    surface.pending_buffer = nullptr;
}

struct wl_surface_interface const surface_requests {
    .destroy = destroy_resource,
    .attach = surface_attach,
    .damage = [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    .frame = surface_frame,
    .set_opaque_region = [](wl_client*, wl_resource*, wl_resource*) {},
    .set_input_region = [](wl_client*, wl_resource*, wl_resource*) {},
    .commit = surface_commit,
    .set_buffer_transform = [](wl_client*, wl_resource*, std::int32_t) {},
    .set_buffer_scale = [](wl_client*, wl_resource*, std::int32_t) {},
    .damage_buffer = [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    .offset = [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {},
};

void surface_gone(wl_resource* resource)
{
    auto* surface = static_cast<Surface*>(wl_resource_get_user_data(resource));
    if (surface->layer)
        surface->layer->surface = nullptr;
    delete surface;
}

struct wl_region_interface const region_requests {
    .destroy = destroy_resource,
    .add = [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    .subtract = [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
};

void create_surface(wl_client* client, wl_resource* compositor, std::uint32_t id)
{
    auto* surface = new Surface;
    surface->resource = wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(compositor), id);
    wl_resource_set_implementation(surface->resource, &surface_requests, surface, surface_gone);
}

void create_region(wl_client* client, wl_resource* compositor, std::uint32_t id)
{
    auto* region = wl_resource_create(client, &wl_region_interface, wl_resource_get_version(compositor), id);
    wl_resource_set_implementation(region, &region_requests, nullptr, nullptr);
}

struct wl_compositor_interface const compositor_requests {
    .create_surface = create_surface,
    .create_region = create_region,
};

// --- the seat ---

void pointer_gone(wl_resource* resource)
{
    std::erase(stub.pointers, resource);
}

struct wl_pointer_interface const pointer_requests {
    .set_cursor = [](wl_client*, wl_resource*, std::uint32_t, wl_resource*, std::int32_t, std::int32_t) {},
    .release = destroy_resource,
};

struct wl_keyboard_interface const keyboard_requests {
    .release = destroy_resource,
};

void get_pointer(wl_client* client, wl_resource* seat, std::uint32_t id)
{
    auto* pointer = wl_resource_create(client, &wl_pointer_interface, wl_resource_get_version(seat), id);
    bool const of_seat_in_use = wl_resource_get_user_data(seat) == stub.seat;
    wl_resource_set_implementation(pointer, &pointer_requests, nullptr, of_seat_in_use ? pointer_gone : nullptr);
    if (!of_seat_in_use)
        return;
    stub.pointers.push_back(pointer);
    say("pointer bound");
    if (stub.seat_removed)
        stub.seat_replaced = true;
    answer_boxes();
}

// A keyboard without a keymap: the program reads no key here.
void get_keyboard(wl_client* client, wl_resource* seat, std::uint32_t id)
{
    auto* keyboard = wl_resource_create(client, &wl_keyboard_interface, wl_resource_get_version(seat), id);
    wl_resource_set_implementation(keyboard, &keyboard_requests, nullptr, nullptr);
    int const nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_NO_KEYMAP, nothing, 0);
    close(nothing);
}

struct wl_seat_interface const seat_requests {
    .get_pointer = get_pointer,
    .get_keyboard = get_keyboard,
    .get_touch = [](wl_client*, wl_resource*, std::uint32_t) {},
    .release = destroy_resource,
};

void seat_gone(wl_resource* resource)
{
    std::erase(stub.seats, resource);
}

void bind_seat(wl_client* client, void* global, std::uint32_t version, std::uint32_t id)
{
    auto* seat = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(seat, &seat_requests, global, seat_gone);
    stub.seats.push_back(seat);
    wl_seat_send_capabilities(seat, WL_SEAT_CAPABILITY_POINTER | WL_SEAT_CAPABILITY_KEYBOARD);
    if (version >= WL_SEAT_NAME_SINCE_VERSION)
        wl_seat_send_name(seat, "stub-seat");
}

void add_seat()
{
    // The global's user data is the global itself: a seat's resources know
    // which global they came from.
    stub.seat = wl_global_create(stub.display, &wl_seat_interface, seat_version, nullptr, bind_seat);
    wl_global_set_user_data(stub.seat, stub.seat);
}

// --- the output, the compositor, the layer shell ---

struct wl_output_interface const output_requests {
    .release = destroy_resource,
};

void bind_output(wl_client* client, void*, std::uint32_t version, std::uint32_t id)
{
    auto* output = wl_resource_create(client, &wl_output_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(output, &output_requests, nullptr, nullptr);
    wl_output_send_geometry(output, 0, 0, 270, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "stub", "stub", WL_OUTPUT_TRANSFORM_NORMAL);
    wl_output_send_mode(output, WL_OUTPUT_MODE_CURRENT | WL_OUTPUT_MODE_PREFERRED, output_width, output_height, output_refresh_mhz);
    if (version >= WL_OUTPUT_SCALE_SINCE_VERSION)
        wl_output_send_scale(output, 1);
    if (version >= WL_OUTPUT_DONE_SINCE_VERSION)
        wl_output_send_done(output);
}

void bind_compositor(wl_client* client, void*, std::uint32_t version, std::uint32_t id)
{
    auto* compositor = wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(compositor, &compositor_requests, nullptr, nullptr);
}

void bind_layer_shell(wl_client* client, void*, std::uint32_t version, std::uint32_t id)
{
    auto* shell = wl_resource_create(client, &zwlr_layer_shell_v1_interface, static_cast<int>(version), id);
    wl_resource_set_implementation(shell, &layer_shell_requests, nullptr, nullptr);
}

// --- the program ---

int program_ended(int, void*)
{
    int status = 0;
    if (waitpid(stub.program, &status, WNOHANG) != stub.program)
        return 0;
    if (WIFEXITED(status))
        say("program exit %d", WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        say("program signal %d", WTERMSIG(status));
    stub.running = false;
    return 0;
}

int out_of_time(void*)
{
    say("timeout");
    kill(stub.program, SIGKILL);
    return 0;
}

// Runs the program with the other end of a connection as its Wayland
// display.
bool start_program(char** command)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    stub.program = fork();
    if (stub.program < 0)
        return false;
    if (stub.program == 0) {
        int const theirs = dup(ends[1]); // without close-on-exec
        setenv("WAYLAND_SOCKET", std::to_string(theirs).c_str(), 1);
        setenv("WAYLAND_DISPLAY", "stub", 1);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execvp(command[0], command);
        std::fprintf(stderr, "stub_compositor: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }
    close(ends[1]);
    stub.client = wl_client_create(stub.display, ends[0]);
    return stub.client != nullptr;
}

}

int main(int argc, char** argv)
{
    if (argc < 5 || std::string_view(argv[3]) != "--") {
        std::fprintf(stderr, "usage: stub_compositor SCENARIO LAYER-SHELL-VERSION -- PROGRAM [ARG...]\n");
        return 2;
    }
    stub.scenario = argv[1];
    stub.layer_shell_version = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    if (stub.layer_shell_version < 1 || stub.layer_shell_version > highest_layer_shell_version) {
        std::fprintf(stderr, "stub_compositor: no layer shell version %s\n", argv[2]);
        return 2;
    }
    if (stub.scenario == "memory-back") {
        char const* file = std::getenv("VIGIA_MEMFD_REFUSED_WHILE");
        if (!file || !*file) {
            std::fprintf(stderr, "stub_compositor: memory-back needs VIGIA_MEMFD_REFUSED_WHILE\n");
            return 2;
        }
        stub.memory_file = file;
    }
    stub.display = wl_display_create();
    stub.loop = wl_display_get_event_loop(stub.display);
    wl_global_create(stub.display, &wl_compositor_interface, compositor_version, nullptr, bind_compositor);
    wl_display_init_shm(stub.display);
    wl_global_create(stub.display, &wl_output_interface, output_version, nullptr, bind_output);
    add_seat();
    wl_global_create(stub.display, &zwlr_layer_shell_v1_interface, static_cast<int>(stub.layer_shell_version), nullptr, bind_layer_shell);

    if (stub.scenario == "failing-global-first")
        announce_failing_global();
    wl_event_loop_add_signal(stub.loop, SIGCHLD, program_ended, nullptr);
    auto* limit = wl_event_loop_add_timer(stub.loop, out_of_time, nullptr);
    wl_event_source_timer_update(limit, time_limit_ms);
    if (stub.scenario == "close-storm") {
        stub.storming = true;
        auto* storm = wl_event_loop_add_timer(stub.loop, storm_over, nullptr);
        wl_event_source_timer_update(storm, storm_ms);
    }
    if (!start_program(argv + 4)) {
        std::fprintf(stderr, "stub_compositor: cannot start %s: %s\n", argv[4], std::strerror(errno));
        return 2;
    }
    while (stub.running) {
        wl_display_flush_clients(stub.display);
        wl_event_loop_dispatch(stub.loop, -1);
    }
    if (!stub.memory_file.empty())
        unlink(stub.memory_file.c_str());
    wl_display_destroy_clients(stub.display);
    wl_display_destroy(stub.display);
    return 0;
}
