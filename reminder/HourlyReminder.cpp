// One hour after start: note the moment in the log, tell the user to rest,
// and end when the user has read it.

#include "reminder/LogPath.h"
#include "runtime/AppendLine.h"
#include "runtime/Clock.h"
#include "runtime/FormatSettings.h"
#include "ui/Application.h"
#include "window/Form1.h"

#include <string>
#include <string_view>

namespace vigia {

namespace {
constexpr std::string_view reminder_caption = "Já passou uma hora!";
constexpr std::string_view reminder_text = "É melhor você desligar seu computador agora e descansar um pouco.";
}

void TForm1::Timer1Timer(ui::TObject*)
{
    runtime::append_line(log_path(), [] {
        // One reading of the clock for both texts, so a line written at
        // midnight cannot pair one day's time with the next day's date.
        auto const now = runtime::now_local();
        auto const& settings = runtime::format_settings();
        return runtime::format_time(settings, now) + runtime::format_date(settings, now);
    });

    ui::Application->MessageBox(std::string(reminder_text), std::string(reminder_caption));
    Close();
}

}
