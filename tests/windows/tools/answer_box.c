/* The user at a box: waits for a box with the given caption, prints its
 * text (UTF-8, one line per line of the box) and presses its OK button.
 * Ends with 0 once the box is gone, 1 when no such box came.
 *   answer_box.exe CAPTION [SECONDS [CUE-FILE]]
 * With CUE-FILE, waits for its cue first (cue.h); the SECONDS count from it.
 */
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

#include "cue.h"

#define MESSAGE_CONTROL 0xFFFF /* the box's text */

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || argc > 4)
        return 2;
    if (argc == 4)
        wait_for_cue(argv[3]);
    int const tenths = (argc > 2 ? (int)wcstol(argv[2], NULL, 10) : 20) * 10;
    HWND box = NULL;
    for (int i = 0; i < tenths && !(box = FindWindowW(L"#32770", argv[1])); ++i)
        Sleep(100);
    if (!box)
        return 1;
    wchar_t text[4096] = { 0 };
    GetDlgItemTextW(box, MESSAGE_CONTROL, text, 4096);
    char bytes[4 * 4096] = { 0 };
    int const size = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, (int)sizeof bytes - 2, NULL, NULL);
    DWORD written = 0;
    if (size > 0) {
        bytes[size - 1] = '\n';
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes, (DWORD)size, &written, NULL);
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
    for (int i = 0; i < tenths && IsWindow(box); ++i)
        Sleep(100);
    return IsWindow(box) ? 1 : 0;
}
