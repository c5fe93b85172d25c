#pragma once
// The pictures of the UI, drawn from shapes: there are no image files. A sprite name picks a
// picture by the words in it (case does not matter): "arrow" (with "left", "right", "up" or
// "down") an arrow, "wheel"/"steer" a steering wheel, "pedal"/"gas"/"throttle" and "brake" pedals, "horn",
// "camera", "pause", "reverse" (with "on" lit), "star" (with "empty"/"off" hollow), "coin", "lock",
// "circle"/"round" a disc, "play", "frame"/"outline" a rounded ring round the box (a mark round
// what is chosen); anything else is a plain panel of the image's colour.
#include <imgui.h>

#include <string>

namespace tb::ui {

enum class SpriteKind {
    Panel,
    SteeringWheel,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Pedal,
    BrakePedal,
    Horn,
    Camera,
    Pause,
    Reverse,
    ReverseOn,
    Star,
    StarEmpty,
    Coin,
    Lock,
    Circle,
    Play,
    Frame
};
SpriteKind spriteKind(const std::string& name);

// Draws the picture into the box, tinted by `color`, turned by `radians` counter-clockwise
// about the box's centre; `fill` (0..1) shows the left part of a panel only.
void drawSprite(ImDrawList* dl, SpriteKind kind, ImVec2 min, ImVec2 max, ImU32 color, float radians,
                float fill);

}  // namespace tb::ui
