#pragma once
// The system clock, read once per question.

#include <cstdint>

namespace runtime {

struct LocalDateTime {
    int year { 1970 };
    int month { 1 };       // 1..12
    int day { 1 };         // 1..31
    int day_of_week { 4 }; // 0 = Sunday .. 6 = Saturday
    int hour { 0 };        // 0..23
    int minute { 0 };
    int second { 0 };
    int millisecond { 0 };
};

// The local date and time, both from the same instant.
LocalDateTime now_local();

// Milliseconds since midnight of the current UTC day: ((h*60+m)*60+s)*1000+ms.
std::uint32_t milliseconds_since_utc_midnight();

}
