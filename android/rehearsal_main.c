/* The native library of the rehearsal package. It needs no C library, so it loads on a phone as it
 * is: the activity starts, and this entry point returns at once. The game's real library is built
 * from the same sources as the desktop game with the Android NDK (docs/ANDROID.md). */
#include <stddef.h>

__attribute__((visibility("default"))) void ANativeActivity_onCreate(void* activity, void* savedState,
                                                                     size_t savedStateSize) {
    (void)activity;
    (void)savedState;
    (void)savedStateSize;
}
