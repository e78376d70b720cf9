#include "core/CalendarManager.h"

namespace ts {

int CalendarManager::CaculateWeekDay(const Date& rq) {
    int y = rq.year;
    int m = rq.month;
    const int d = rq.day;
    // January and February count as months 13 and 14 of the year before.
    if (m == 1 || m == 2) {
        m += 12;
        y -= 1;
    }
    return (d + 2 * m + (3 * m + 3) / 5 + y + y / 4 - y / 100 + y / 400 + 1) % 7;
}

}  // namespace ts
