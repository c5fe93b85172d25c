#pragma once
// The UI's font, DejaVu Sans, baked at a few sizes; text is drawn from the nearest larger size
// scaled down, which keeps big labels sharp without one atlas per size.
#include <imgui.h>

#include <string>

namespace tb::ui {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class Fonts {
public:
    // Adds the fonts to ImGui's atlas (before the renderer builds it). False when the font file
    // is missing; ImGui's own font stands in.
    bool load(std::string& error);
    // The baked font to draw text of `pixels` height with.
    ImFont* forSize(float pixels) const;
    ImFont* bold(float pixels) const;

private:
    ImFont* sizes_[3] = {nullptr, nullptr, nullptr};
    ImFont* bold_[2] = {nullptr, nullptr};
};

// Text in a box: split at newlines, wrapped at words to the box's width, each line centred (or
// left-aligned), the block centred vertically. Plain text only: nothing in it is a format.
enum class Align { Left, Centre };
void drawTextBox(ImDrawList* dl, ImFont* font, float pixels, ImVec2 min, ImVec2 max, const std::string& text,
                 ImU32 color, Align align = Align::Centre, bool shadow = false);
ImVec2 measureText(ImFont* font, float pixels, const std::string& text);

}  // namespace tb::ui
