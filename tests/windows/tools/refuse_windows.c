/* A hook of the tests' own, loaded into every program of the desktop that
 * makes a window while it is set: it refuses to let a window be made when
 * its class is the one named by VIGIA_TEST_REFUSED_CLASS in that program's
 * environment, as the system does when it has no room for another window.
 * Set by start_refusing_windows.exe.
 */
#include <wchar.h>
#include <windows.h>

__declspec(dllexport) LRESULT CALLBACK refuse_window(int code, WPARAM wparam, LPARAM lparam)
{
    if (code == HCBT_CREATEWND) {
        wchar_t refused[256] = { 0 };
        wchar_t name[256] = { 0 };
        DWORD const length = GetEnvironmentVariableW(L"VIGIA_TEST_REFUSED_CLASS", refused, 256);
        if (length > 0 && length < 256 && GetClassNameW((HWND)wparam, name, 256) > 0 && wcscmp(name, refused) == 0)
            return 1;
    }
    return CallNextHookEx(NULL, code, wparam, lparam);
}
