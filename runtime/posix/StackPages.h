#pragma once
// The main thread's stack pages below its caller's frame, given back to the
// system: calls that went deep and are over (a configuration's parser, a
// font's hinter) leave them written, and a program that sleeps most of its
// life keeps them for nothing. Pages used again come back zeroed.

namespace runtime {

// Does nothing on any other thread.
void release_stack_below_caller();

}
