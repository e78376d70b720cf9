#pragma once
// A lower library's header.
inline int Low() {
    return 1;
}
