#pragma once
// An upper library's header: it may use the lower one.
#include "low/Low.h"

inline int High() {
    return Low() + 1;
}
