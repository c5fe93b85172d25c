#pragma once
namespace tb {
class Registry;
// The engine's built-in components: renderers, camera, lights, image effects, audio source,
// animation and the UI widgets, with their fields and operations.
void registerBuiltins(Registry& registry);
}  // namespace tb
