#pragma once
// The calling thread's cache of freed small blocks, handed back to malloc's
// heap: blocks held in that cache count as in use, so the pages they lie on
// stay written however much around them was freed, and trimming the heap
// cannot give those pages back. Call it before trimming.

namespace runtime {

void empty_thread_cache();

}
