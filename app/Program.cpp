#include "app/Program.h"

#include "runtime/Exceptions.h"
#include "runtime/Random.h"
#include "ui/Application.h"
#include "window/Form1.h"
#include "window/MainIcon.h"

#include <cerrno>
#include <string>
#include <string_view>

namespace vigia {

namespace {

// The application title: the task-bar text and the caption of error boxes.
constexpr std::string_view application_title = "Vigia-pausa";
constexpr std::string_view startup_error_caption = "Application Error";

void report_startup_error(runtime::Exception const& exception)
{
    auto& application = *ui::Application;
    auto box = application.backend().open_box({ std::string(startup_error_caption),
        runtime::startup_error_text(exception, program_invocation_short_name, &exception),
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
    } catch (runtime::Exception const& exception) {
        report_startup_error(exception);
        return 1;
    }
    application.DestroyForms();
    Form1 = nullptr;
    return 0;
}

}
