#pragma once
// The program's start-up order and its one loop, on whatever desktop the
// application object was given.

namespace vigia {

// Seeds the generator, initialises the application, sets its title, creates
// the main window and runs the loop until the main window closes; returns
// the process's exit code (0, or 1 after the start-up error box that any
// exception escaping start-up brings).
int run_program();

}
