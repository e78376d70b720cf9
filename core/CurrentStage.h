#pragma once
// The main-mode stage counter "CurrentStage": read within its range, and moved on by one per win
// without ever passing its maximum.
namespace ts {

inline constexpr int kMaxCurrentStage = 999999;

// The saved counter in 1 .. kMaxCurrentStage (logged once when the saved value was outside).
int ReadCurrentStage();
// Saves the counter one higher, capped at kMaxCurrentStage.
void AdvanceCurrentStage();

}  // namespace ts
