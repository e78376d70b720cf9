#pragma once
// The automation driver's commands for how the game runs in real time:
//   live SECONDS     runs the interactive loop (resting, paced) for SECONDS of wall time and prints
//                    "live: S s, cpu C % of one core, P presents (R per second), frame p95 F ms"
//   report frames    prints the slowest frame the driver stepped since the run began, with the
//                    screen in front at the time: once the first frame (start-up) is past, and overall
namespace ts {

class Driver;

void AddPacingCommands(Driver& driver);

}  // namespace ts
