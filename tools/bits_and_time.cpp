// A number's 16 bits and the date and time as text, on the console.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/console/console.h"
#include "tools/effects.h"

std::time_t t = 0;

int showbits(int n) {
    for (int i = 15; i >= 0; --i) {
        const int andmask = 1 << i;
        const int j = n & andmask;
        pc::printf(j ? "1" : "0");
    }
    return 0;
}

void get_str_time(char* string) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time(&t);
    std::tm local{};
    if (!string) return;
    // The run-time's fixed English form, whatever the locale: 24 characters,
    // a line feed and the terminator.
    char text[64];
    if (localtime_r(&t, &local))
        std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[local.tm_wday % 7],
                      kMonths[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec, local.tm_year + 1900);
    else
        std::snprintf(text, sizeof text, "??? ??? ?? ??:??:?? ????\n");
    // Never more than the 26 bytes the caller holds, even in a year past 9999.
    const std::size_t n = std::min<std::size_t>(std::strlen(text), 25);
    std::memcpy(string, text, n);
    string[n] = '\0';
}
