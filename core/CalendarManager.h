#pragma once
// The weekday calculation of the calendar screens. The component itself does nothing each frame.
#include "platform/host/Date.h"
#include "platform/scene/Component.h"

namespace ts {

class CalendarManager : public Cloneable<CalendarManager> {
public:
    // Day of the week of `rq`: 0 = Sunday, 1 = Monday, ... 6 = Saturday (a Zeller-type congruence).
    static int CaculateWeekDay(const Date& rq);
};

}  // namespace ts
