#pragma once
// The toolkit gallery: a scene that shows what the toolkit draws and how it reacts, shown until
// the game's start scene exists (and with --gallery). Pictures that spin, flip, pulse and fill,
// a grid scrolling inside a mask, the hint hole gliding over a panel, a button that counts taps,
// a toggle, and a line of text in each of the game's ten languages.
//
// Node paths for scripts: Canvas/Gallery/TapButton, Canvas/Gallery/TapCount (text "Taps: N"),
// Canvas/Gallery/Toggle, Canvas/Gallery/ToggleState ("Sound: on" / "Sound: off"),
// Canvas/Gallery/Languages/<code> for zh-Hans zh-Hant ja en pt es ru fr ar de.
namespace ts {

class World;

void BuildGallery(World& world);

}  // namespace ts
