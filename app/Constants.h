#pragma once
// Every constant of the program, named once, with its meaning. The window's
// own settings (sizes, periods, stored caption) are in its stored
// description, window/Form1Description.cpp.

#include <string_view>

namespace vigia {

// The application title: the task-bar text and the caption of error boxes.
inline constexpr std::string_view application_title = "Vigia-pausa";

// Edge crawl: the distance of one step, and the margins from the right and
// bottom edges of the screen at which the strip turns (fixed pixels, not
// scaled with the window).
inline constexpr int crawl_step = 10;
inline constexpr int right_margin = 270;
inline constexpr int bottom_margin = 44;

// Caption rotation: the texts the strip shows in turn (the counter's text is
// made at the moment it is shown).
inline constexpr std::string_view counting_caption = "Contando...";
inline constexpr std::string_view web_address = "vigia-pausa.example.org/dicas-para-pausas";
inline constexpr unsigned caption_choices = 3; // counting, elapsed time, web address

// Hourly reminder.
inline constexpr std::string_view reminder_caption = "Já passou uma hora!";
inline constexpr std::string_view reminder_text = "É melhor você desligar seu computador agora e descansar um pouco.";
// The log: on Windows its fixed place, elsewhere this name in the user's
// state directory.
inline constexpr std::string_view windows_log_path = "c:\\windows\\vigia.ini";
inline constexpr std::string_view log_file_name = "vigia.ini";

}
