/* Starts a program with the given start-up information, waits for it and
 * gives its exit code (3 when it could not be started). Shared by the
 * launchers here.
 */
#pragma once
#include <windows.h>

static int run_program(wchar_t const* program, STARTUPINFOW* startup)
{
    PROCESS_INFORMATION process = { 0 };
    if (!CreateProcessW(program, NULL, NULL, NULL, FALSE, 0, NULL, NULL, startup, &process))
        return 3;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 3;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)code;
}
