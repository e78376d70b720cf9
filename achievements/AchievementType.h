#pragma once
// The achievement kinds. Each value is also the id of the achievement record it names.

namespace ts {

enum class AchievementType : int {
    Normal1 = 0,
    Normal2 = 1,
    Normal3 = 2,
    Normal4 = 3,
    Mini1 = 4,
    Mini2 = 5,
    Mini3 = 6,
    Mini4 = 7,
    Zel1 = 8,
    Zel2 = 9,
    PU1 = 10,
    PU2 = 11,
    PR1 = 12,
    PR2 = 13,
};

}  // namespace ts
