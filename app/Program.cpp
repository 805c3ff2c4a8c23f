#include "app/Program.h"

#include "runtime/ErrorOutput.h"
#include "runtime/Exceptions.h"
#include "runtime/ModuleName.h"
#include "runtime/Random.h"
#include "ui/Application.h"
#include "window/Form1.h"
#include "window/MainIcon.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vigia {

namespace {

// The application title: the task-bar text and the caption of error boxes.
constexpr std::string_view application_title = "Vigia-pausa";
constexpr std::string_view startup_error_caption = "Application Error";

constexpr std::string_view startup_report_failed = "start-up failed, and so did showing why";

constexpr int exit_code_ended = 0;
constexpr int exit_code_startup_error = 1;
// How long the start-up box's loop sleeps at most between looks at the box.
constexpr std::int64_t box_poll_ms = 1000;

// Says on standard error, then in the start-up error box, why start-up
// failed (the exception being handled), until the box is answered or the
// program is asked to end. The address it names is the program's code that
// was running when start-up failed: the return into run_program's handler
// (so this is never inlined). Nothing escapes it: when the report itself
// fails, standard error says so and the exit code stays that of a failed
// start-up.
[[gnu::noinline]] void report_startup_error() noexcept
{
    void const* const address = __builtin_return_address(0);
    auto& application = *ui::Application;
    try {
        auto const text = runtime::startup_error_text(runtime::describe_current_exception(), runtime::module_name(), address);
        runtime::write_error_line({ application_title, text });
        // Task-modal: no form of the program is left to deliver events to.
        application.DestroyForms();
        Form1 = nullptr;
        auto box = application.backend().open_box({ std::string(startup_error_caption), text, ui::BoxIcon::error, false });
        while (!box->answered() && !application.Terminated())
            application.backend().wait(application.backend().now_ms() + box_poll_ms);
    } catch (...) {
        runtime::write_error_line({ application_title, startup_report_failed });
    }
}

}

int run_program()
{
    auto& application = *ui::Application;
    int exit_code = exit_code_ended;
    try {
        runtime::randomize();
        application.SetTitle(std::string(application_title));
        application.SetIcon(main_icon());
        application.CreateForm(Form1);
        application.Run();
    } catch (...) {
        // Whatever escapes start-up, the runtime's own or any other.
        report_startup_error();
        exit_code = exit_code_startup_error;
    }
    // Form1 never outlives the window it refers to.
    application.DestroyForms();
    Form1 = nullptr;
    return exit_code;
}

}
