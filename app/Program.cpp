#include "app/Program.h"

#include "runtime/Exceptions.h"
#include "runtime/ModuleName.h"
#include "runtime/Random.h"
#include "ui/Application.h"
#include "window/Form1.h"
#include "window/MainIcon.h"

#include <string>
#include <string_view>

namespace vigia {

namespace {

// The application title: the task-bar text and the caption of error boxes.
constexpr std::string_view application_title = "Vigia-pausa";
constexpr std::string_view startup_error_caption = "Application Error";

constexpr int exit_code_startup_error = 1;

// Shows the start-up error box for the exception being handled. The address
// it names is the program's code that was running when start-up failed: the
// return into run_program's handler (so this is never inlined).
[[gnu::noinline]] void report_startup_error()
{
    auto const report = runtime::describe_current_exception();
    void const* const address = __builtin_return_address(0);
    auto& application = *ui::Application;
    auto box = application.backend().open_box({ std::string(startup_error_caption),
        runtime::startup_error_text(report, runtime::module_name(), address),
        ui::BoxIcon::error, false });
    // Task-modal: no form of the program is left to deliver events to.
    application.DestroyForms();
    while (!box->answered())
        application.backend().wait(application.backend().now_ms() + 1000);
}

}

int run_program()
{
    auto& application = *ui::Application;
    try {
        runtime::randomize();
        application.Initialize();
        application.SetTitle(std::string(application_title));
        application.SetIcon(main_icon());
        application.CreateForm(Form1);
        application.Run();
    } catch (...) {
        // Whatever escapes start-up, the runtime's own or any other.
        report_startup_error();
        return exit_code_startup_error;
    }
    application.DestroyForms();
    Form1 = nullptr;
    return 0;
}

}
