/* Starts a program on a desktop that refuses to make the windows of one
 * class (through refuse_windows.dll, next to this launcher), and ends with
 * the program's exit code.
 *   start_refusing_windows.exe WINDOW-CLASS PROGRAM.exe
 */
#include <wchar.h>
#include <windows.h>

#include "run_program.h"

static wchar_t const hook_library[] = L"refuse_windows.dll";

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    wchar_t dll_path[MAX_PATH] = { 0 };
    DWORD const length = GetModuleFileNameW(NULL, dll_path, MAX_PATH);
    wchar_t* const slash = wcsrchr(dll_path, L'\\');
    if (length == 0 || !slash || wcslen(hook_library) + 1 > (size_t)(dll_path + MAX_PATH - slash - 1))
        return 3;
    wcscpy(slash + 1, hook_library);
    HMODULE const dll = LoadLibraryW(dll_path);
    HOOKPROC const hook_procedure = dll ? (HOOKPROC)(void*)GetProcAddress(dll, "refuse_window") : NULL;
    if (!hook_procedure)
        return 3;
    SetEnvironmentVariableW(L"VIGIA_TEST_REFUSED_CLASS", argv[1]);
    /* Every thread of the desktop: the program's threads among them. */
    HHOOK const hook = SetWindowsHookExW(WH_CBT, hook_procedure, dll, 0);
    if (!hook)
        return 3;
    STARTUPINFOW startup = { 0 };
    startup.cb = sizeof startup;
    int const code = run_program(argv[2], &startup);
    UnhookWindowsHookEx(hook);
    return code;
}
