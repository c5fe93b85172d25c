/*
 * Bakes the UI's fonts, picks one for a wanted height, and wraps, measures and draws text with it.
 * load must run first, with an ImGui context in place, because forSize and bold hand out the
 * pointers it stores. drawTextBox gets its lines from wrap as pointers into the caller's string,
 * so the string must stay unchanged until they are drawn.
 */
#include "platform/ui/fonts.h"

#include <filesystem>
#include <vector>

namespace tb::ui {

namespace {
// Latin with the Turkish letters, punctuation, currency signs, the minus sign (coins taken),
// arrows and a few shapes.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20A0, 0x20BF, 0x2212,
                           0x2212, 0x2190, 0x21FF, 0x2500, 0x25FF, 0x2600, 0x26FF, 0};
// The big sizes carry only what labels need, which keeps the atlas small.
const ImWchar kLabelRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E,
                                0x20A0, 0x20BF, 0x2212, 0x2212, 0};
// Ascending, because forSize takes the first size that is large enough.
constexpr float kSizes[3] = {18, 36, 64};
constexpr float kBoldSizes[2] = {28, 56};
}  // namespace

bool Fonts::load(std::string& error) {
    ImGuiIO& io = ImGui::GetIO();
    if (!std::filesystem::exists(kFontPath)) {
        error = std::string("font not found: ") + kFontPath;
        // Fills every slot, so forSize and bold still have a font to return after this failure.
        ImFont* f = io.Fonts->AddFontDefault();
        for (auto& s : sizes_) s = f;
        for (auto& b : bold_) b = f;
        return false;
    }
    ImFontConfig small;
    small.OversampleH = 2;
    small.OversampleV = 1;
    ImFontConfig big;
    big.OversampleH = 1;
    big.OversampleV = 1;
    // The atlas keeps the pointers to the range arrays until it is built, so the arrays must
    // outlive this call.
    sizes_[0] = io.Fonts->AddFontFromFileTTF(kFontPath, kSizes[0], &small, kRanges);
    for (int i = 1; i < 3; ++i)
        sizes_[i] = io.Fonts->AddFontFromFileTTF(kFontPath, kSizes[i], &big, kLabelRanges);
    bool haveBold = std::filesystem::exists(kBoldFontPath);
    for (int i = 0; i < 2; ++i)
        bold_[i] = haveBold ? io.Fonts->AddFontFromFileTTF(kBoldFontPath, kBoldSizes[i], &big, kLabelRanges)
                            : sizes_[i + 1];
    // The small size is ImGui's own font for its widgets (drop-down lists, text fields).
    io.FontDefault = sizes_[0];
    return true;
}

// A baked size may be enlarged by a tenth before the next takes over: 19 pixels use the 18 font,
// 20 use the 36. Beyond the last size, the 64 font is stretched.
ImFont* Fonts::forSize(float pixels) const {
    for (int i = 0; i < 3; ++i)
        if (pixels <= kSizes[i] * 1.1f) return sizes_[i];
    return sizes_[2];
}

ImFont* Fonts::bold(float pixels) const { return pixels <= kBoldSizes[0] * 1.1f ? bold_[0] : bold_[1]; }

namespace {

struct Line {
    const char* begin;
    const char* end;
};

// A width of 0 breaks at newlines only. "a\n\nb" gives three lines, the middle one empty, but a
// newline at the very end adds none.
std::vector<Line> wrap(ImFont* font, float pixels, const std::string& text, float width) {
    std::vector<Line> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    float scale = pixels / font->FontSize;
    while (p < end) {
        const char* nl = p;
        while (nl < end && *nl != '\n') ++nl;
        const char* s = p;
        if (s == nl) lines.push_back({s, s});
        while (s < nl) {
            const char* cut = width > 0 ? font->CalcWordWrapPositionA(scale, s, nl, width) : nl;
            // Lines break between words only: a word wider than the box overflows it whole.
            if (cut < nl && *cut != ' ' && cut > s && cut[-1] != ' ') {
                // If the cut falls inside "wagon" in "big wagon", it moves back to the w; if
                // "wagon" begins the line, it moves on to the word's end.
                const char* space = cut;
                while (space > s && space[-1] != ' ') --space;
                if (space == s)
                    while (cut < nl && *cut != ' ') ++cut;
                else
                    cut = space;
            }
            // Takes at least one byte, or the loop would never end.
            if (cut == s) cut = s + 1;
            // Keep multibyte characters whole.
            while (cut < nl && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80) ++cut;
            lines.push_back({s, cut});
            s = cut;
            while (s < nl && *s == ' ') ++s;
        }
        p = nl < end ? nl + 1 : end;
    }
    return lines;
}

}  // namespace

ImVec2 measureText(ImFont* font, float pixels, const std::string& text) {
    return font->CalcTextSizeA(pixels, FLT_MAX, 0, text.data(), text.data() + text.size());
}

void drawTextBox(ImDrawList* dl, ImFont* font, float pixels, ImVec2 min, ImVec2 max, const std::string& text,
                 ImU32 color, Align align, bool shadow) {
    if (text.empty() || pixels < 1) return;
    float width = max.x - min.x;
    auto lines = wrap(font, pixels, text, width > 4 ? width : 0);
    float lineHeight = pixels * 1.15f;
    // Half the leading is added so the glyphs sit mid-line: two lines of 20 pixels in a box
    // centred at 100 start at 100 - 23 + 1.5 = 78.5.
    float y = (min.y + max.y) * 0.5f - lineHeight * float(lines.size()) * 0.5f + (lineHeight - pixels) * 0.5f;
    for (const Line& l : lines) {
        float w = font->CalcTextSizeA(pixels, FLT_MAX, 0, l.begin, l.end).x;
        float x = align == Align::Centre ? (min.x + max.x - w) * 0.5f : min.x;
        if (shadow) {
            // The shadow has three fifths of the text's alpha, 153 for an opaque 255, so it fades
            // along with the text.
            ImU32 dark = IM_COL32(0, 0, 0, (color >> IM_COL32_A_SHIFT & 0xFF) * 3 / 5);
            float o = std::max(1.0f, pixels / 18.0f);
            dl->AddText(font, pixels, {x + o, y + o}, dark, l.begin, l.end);
        }
        dl->AddText(font, pixels, {x, y}, color, l.begin, l.end);
        y += lineHeight;
    }
}

}  // namespace tb::ui
