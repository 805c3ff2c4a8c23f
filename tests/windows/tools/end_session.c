/* The session's end as the system tells it to the programs: every top-level
 * window of the other processes is asked whether the session may end
 * (WM_QUERYENDSESSION), then told whether it ends (WM_ENDSESSION). Ends with
 * 0 when every window consented, 1 when one refused (the others are then
 * told that the session goes on).
 *   end_session.exe [CUE-FILE]
 * With CUE-FILE, waits for its cue first (cue.h).
 */
#include <windows.h>

#include "cue.h"

#define MOST_WINDOWS 1024

struct windows {
    HWND list[MOST_WINDOWS];
    int count;
};

static BOOL CALLBACK collect(HWND window, LPARAM found)
{
    struct windows* const windows = (struct windows*)found;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() && windows->count < MOST_WINDOWS)
        windows->list[windows->count++] = window;
    return TRUE;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc > 2)
        return 2;
    if (argc == 2)
        wait_for_cue(argv[1]);
    static struct windows windows;
    EnumWindows(collect, (LPARAM)&windows);
    BOOL consented = TRUE;
    for (int i = 0; i < windows.count && consented; ++i)
        if (IsWindow(windows.list[i]))
            consented = (BOOL)SendMessageW(windows.list[i], WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    for (int i = 0; i < windows.count; ++i)
        if (IsWindow(windows.list[i]))
            SendMessageW(windows.list[i], WM_ENDSESSION, (WPARAM)consented, ENDSESSION_LOGOFF);
    return consented ? 0 : 1;
}
