#pragma once
// The daily challenges' component types under the names layouts use (the calendar, its cells, the
// daily stage screen, the trophy list, the menu's challenge button), and the shell's hook that dates
// a freshly built daily stage screen.
namespace ts {

class ComponentRegistry;

void RegisterDailyComponents(ComponentRegistry& registry);

}  // namespace ts
