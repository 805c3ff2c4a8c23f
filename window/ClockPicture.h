#pragma once
// The 17 × 17 clock picture at the strip's left end.

#include "ui/Types.h"

namespace vigia {

ui::Picture const& clock_picture();

}
