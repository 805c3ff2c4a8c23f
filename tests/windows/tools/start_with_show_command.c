/* Starts a program with a given show command in its start-up information,
 * as a shortcut set to "Minimized" or "Maximized" does, and ends with the
 * program's exit code.
 *   start_with_show_command.exe SHOW-COMMAND PROGRAM.exe
 */
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

#include "run_program.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    STARTUPINFOW startup = { 0 };
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = (WORD)wcstol(argv[1], NULL, 10);
    return run_program(argv[2], &startup);
}
