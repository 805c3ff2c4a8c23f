#pragma once
// The program's icon: 32 × 32, the top 14 rows transparent, the lower 18
// diagonal stripes of yellow and black.

#include "ui/Types.h"

namespace vigia {

ui::Icon main_icon();

}
