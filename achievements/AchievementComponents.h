#pragma once
// The achievement screens' component types under the names layouts use, and the shell's hooks: the
// store reloads its table at start-up, and the completion pop-up is offered the queue whenever a
// screen fade ends.
namespace ts {

class ComponentRegistry;

void RegisterAchievementComponents(ComponentRegistry& registry);

}  // namespace ts
