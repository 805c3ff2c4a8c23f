#pragma once
// The program's own file name, as the start-up error box names it.

#include <string>

namespace runtime {

// The executable's file name without its folder ("vigia-pausa", "vigia-pausa.exe").
std::string module_name();

}
