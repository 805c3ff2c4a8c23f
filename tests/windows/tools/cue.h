/* A tool started ahead of its moment waits for its cue: a file that the
 * test makes when the moment comes. Tests that move the Wine server's clock
 * start their tools before the clock jumps (Wine cannot start a program
 * after that) and give the cue later. Shared by the tools here.
 */
#pragma once
#include <windows.h>

#define CUE_POLL_MS 100

/* Returns once the file CUE exists; the test bounds the wait. */
static void wait_for_cue(wchar_t const* cue)
{
    while (GetFileAttributesW(cue) == INVALID_FILE_ATTRIBUTES)
        Sleep(CUE_POLL_MS);
}
