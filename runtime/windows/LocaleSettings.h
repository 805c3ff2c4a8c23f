#pragma once
// How the system's regional settings of a locale become our regional
// settings: the time choices, the short date pattern, the separators and the
// names, as GetLocaleInfoEx gives them.

#include "runtime/FormatSettings.h"

#include <string>

namespace runtime::windows {

// The settings of a locale named like "pt-BR"; an empty name is the user's own.
FormatSettings format_settings_of(std::wstring const& locale_name);

}
