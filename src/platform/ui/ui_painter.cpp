/*
 * Gathers the active widgets of the scenes in drawing order, then draws and hit-tests them inside
 * one ImGui window that fills the screen. The walk hands sort order and group alpha down from
 * parent to child and stores them in entries; these are handled from last to first, with the
 * pointer claimed before a control's shapes are drawn. Player input does not change a widget
 * directly: it becomes an event posted to the engine, which fetches the widget again and checks
 * that it is still active. Text fields also carry a typing buffer from frame to frame, along with
 * a note of which field had the keyboard.
 */
#include "platform/ui/ui_painter.h"

#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/sprites.h"

namespace tb::ui {

// Channels outside 0..1 are clamped, since they would not fit a byte. The scale is applied to
// alpha before its clamp, so an alpha of 2 with a scale of 0.25 gives 0.5.
ImU32 toImColor(Color c, float alphaScale) {
    return ImGui::ColorConvertFloat4ToU32({std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                           std::clamp(c.b, 0.0f, 1.0f),
                                           std::clamp(c.a * alphaScale, 0.0f, 1.0f)});
}

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so one count is made per leading
    // byte: "é" is C3 A9 and counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string utf8Truncate(const std::string& s, size_t limit) {
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // The cut falls at the leading byte of the first character over the limit, so the one
            // before it stays whole. For "aé" with a limit of 1, the byte at index 1 starts a
            // second character and "a" is returned.
            if (chars == limit) return s.substr(0, i);
            ++chars;
        }
    }
    return s;
}

namespace {

const ImU32 kButton = IM_COL32(38, 110, 200, 235);
const ImU32 kButtonHover = IM_COL32(60, 135, 225, 245);
const ImU32 kButtonHeld = IM_COL32(25, 80, 150, 255);
const ImU32 kDisabled = IM_COL32(110, 115, 125, 200);
const ImU32 kFrame = IM_COL32(245, 246, 248, 240);
const ImU32 kFrameText = IM_COL32(25, 28, 35, 255);
const ImU32 kAccent = IM_COL32(60, 185, 90, 255);
const ImU32 kSelected = IM_COL32(34, 150, 80, 245);
const ImU32 kSelectedRing = IM_COL32(255, 214, 64, 255);

template <class W>
Ref<W> ref(W& w) {
    // Events hold this handle instead of a plain reference, because they run after the drawing
    // code has moved on; they test get() for null before use.
    return Ref<W>(&w);
}

// Limits a text field to its character limit while the player types.
int limitCallback(ImGuiInputTextCallbackData* data) {
    // The pointer itself carries the number and is not an address; inputField packs it the same
    // way. Zero means no limit.
    size_t limit = size_t(reinterpret_cast<intptr_t>(data->UserData));
    if (limit == 0 || data->EventFlag != ImGuiInputTextFlags_CallbackEdit) return 0;
    std::string now(data->Buf, size_t(data->BufTextLen));
    if (utf8Length(now) <= limit) return 0;
    std::string kept = utf8Truncate(now, limit);
    // Edits ImGui's own buffer in place and cuts from the end, not at the caret: with a limit of
    // 3, typing x in front of "abc" leaves "xab". Both arguments are byte counts, hence the sizes
    // of the strings and not their character counts.
    data->DeleteChars(int(kept.size()), data->BufTextLen - int(kept.size()));
    return 0;
}

// Scales the alpha of the vertices drawn since `firstVertex`: whatever a widget drew, it fades
// as a whole. The channels of a splitter share one vertex buffer, so these are the widget's own.
// A widget faded out entirely still takes the pointer (a touch brings faded controls back), but
// its triangles are folded into one point: a software rasteriser would otherwise blend every
// one of its pixels to no effect.
void fade(ImDrawList& dl, int firstVertex, float alpha) {
    if (alpha >= 1) return;
    // Below this the alpha would round to zero anyway. If the widget drew nothing, firstVertex
    // equals the buffer's size, so neither loop touches a vertex.
    if (alpha * 255 < 0.5f) {
        for (int v = firstVertex + 1; v < dl.VtxBuffer.Size; ++v) dl.VtxBuffer[v].pos = dl.VtxBuffer[firstVertex].pos;
        alpha = 0;
    }
    for (int v = firstVertex; v < dl.VtxBuffer.Size; ++v) {
        ImU32& col = dl.VtxBuffer[v].col;
        // Adding 0.5 rounds to the nearest step: 235 at half alpha becomes 118. The colour bits
        // are kept, and just the alpha byte is replaced.
        auto a = ImU32(float((col >> IM_COL32_A_SHIFT) & 0xFF) * alpha + 0.5f);
        col = (col & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
    }
}

}  // namespace

// Walks depth first, an object's own widgets before its children's, so children are drawn over
// their parents. An inactive object ends the walk for its whole branch.
void UiPainter::collect(GameObject& o, int sortOrder, float alpha) {
    if (!o.activeSelf()) return;
    if (auto* canvas = o.getComponent<Canvas>()) {
        if (!canvas->enabled()) return;  // a switched-off canvas hides everything on it
        // Replaces the inherited order, so a nested canvas sorts by its own number, not relative
        // to the outer one.
        sortOrder = canvas->sortOrder;
    }
    // Groups multiply on the way down: 0.5 inside 0.5 leaves 0.25 for the widgets below. A
    // disabled group passes the alpha through unchanged.
    if (auto* group = o.getComponent<CanvasGroup>(); group && group->enabled())
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->isActiveAndEnabled())
            entries_.push_back({w, sortOrder, alpha});
    for (size_t i = 0; i < o.children().size(); ++i) collect(*o.children()[i], sortOrder, alpha);
}

void UiPainter::draw(const CanvasLayout& layout, bool interactive) {
    entries_.clear();
    editing_ = false;
    // Must come before editedNow_ is cleared: inputField needs to know who had the keyboard in the
    // last frame, and this frame's answer is not known until the fields are submitted.
    editedLast_ = editedNow_;
    editedNow_ = nullptr;
    // The persistent scene is collected second, so at an equal sort order its widgets lie over
    // those of the active scene.
    for (Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
        for (size_t i = 0; i < s->roots().size(); ++i) collect(*s->roots()[i], 0, 1);
    // The sort must be stable: widgets with the same sort order keep the order of the walk, which
    // is what puts later ones on top.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.sortOrder < b.sortOrder; });

    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({layout.windowWidth(), layout.windowHeight()});
    // Without padding and border the window's content area starts at the corner, so canvas
    // positions are window positions. Both values are popped after End.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
                             ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing;
    ImGui::Begin("##canvas", nullptr, flags);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Widgets are submitted top first, so that the topmost one under the pointer takes it, but
    // each draws into its own channel, so that the picture keeps the scene's order.
    ImDrawListSplitter splitter;
    // One channel per widget, and at least one when there are none, because the splitter needs a
    // channel to work with.
    splitter.Split(dl, std::max<int>(1, int(entries_.size())));
    // The decrement sits in the condition because the index is unsigned: the body sees size - 1
    // down to 0, and an empty list is skipped without wrapping round.
    for (size_t i = entries_.size(); i-- > 0;) {
        splitter.SetCurrentChannel(dl, int(i));
        // The widget's address keeps the ImGui ids apart, since widgets of one kind use the same
        // labels, such as "##hit".
        ImGui::PushID(entries_[i].widget);
        // Taken right before the widget draws, so that fade changes its vertices and not those of
        // widgets handled earlier.
        int firstVertex = dl->VtxBuffer.Size;
        drawWidget(*entries_[i].widget, layout, interactive);
        fade(*dl, firstVertex, entries_[i].alpha);
        ImGui::PopID();
    }
    // Puts the channels back together in index order, which is the drawing order, and has to
    // happen before the window ends.
    splitter.Merge(dl);
    ImGui::End();
    ImGui::PopStyleVar(2);
    // Forget the buffers of fields that are gone.
    std::erase_if(buffers_, [&](const auto& kv) {
        return std::none_of(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return e.widget == kv.first; });
    });
}

void UiPainter::drawWidget(Widget& w, const CanvasLayout& layout, bool interactive) {
    Rect r = layout.widgetRect(w.position, w.size);
    // Skips boxes under one pixel, for drawing and for the pointer alike. claim relies on this, as
    // ImGui does not accept an invisible button of zero size. The entry itself stays in the list
    // that drawn() returns.
    if (r.width() < 1 || r.height() < 1) return;
    // Text is not told whether the UI is interactive, because it claims nothing: a click on a
    // label reaches the control beneath it.
    if (auto* t = dynamic_cast<Text*>(&w))
        text(*t, r, layout);
    else if (auto* b = dynamic_cast<Button*>(&w))
        button(*b, r, layout, interactive);
    else if (auto* img = dynamic_cast<Image*>(&w))
        image(*img, r, interactive);
    else if (auto* s = dynamic_cast<Slider*>(&w))
        slider(*s, r, interactive);
    else if (auto* tg = dynamic_cast<Toggle*>(&w))
        toggle(*tg, r, interactive);
    else if (auto* d = dynamic_cast<Dropdown*>(&w))
        dropdown(*d, r, layout, interactive);
    else if (auto* f = dynamic_cast<InputField*>(&w))
        inputField(*f, r, layout, interactive);
}

// These are the raw pointers gathered by the last draw, so use them before widgets are destroyed.
std::vector<Widget*> UiPainter::drawn() const {
    std::vector<Widget*> out;
    for (const Entry& e : entries_) out.push_back(e.widget);
    return out;
}

// Returns true in the frame the pointer is released over the widget after being pressed on it.
// `held` stays true while a drag leaves the rectangle, which the slider depends on.
bool UiPainter::claim(const Rect& r, bool interactive, bool& hovered, bool& held) {
    hovered = held = false;
    // No ImGui item is submitted in this case, so the rectangle does not block the pointer for
    // widgets below.
    if (!interactive) return false;
    ImGui::SetCursorScreenPos({r.min.x, r.min.y});
    bool clicked = ImGui::InvisibleButton("##hit", {r.width(), r.height()});
    hovered = ImGui::IsItemHovered();
    held = ImGui::IsItemActive();
    return clicked;
}

void UiPainter::text(Text& t, const Rect& r, const CanvasLayout& layout) {
    // The font size is in canvas units and becomes window pixels here, with a floor of one pixel
    // for small windows.
    float px = std::max(1.0f, layout.pixels(float(t.fontSize)));
    drawTextBox(ImGui::GetWindowDrawList(), fonts_.forSize(px), px, {r.min.x, r.min.y}, {r.max.x, r.max.y},
                t.text, toImColor(t.color), Align::Centre, true);
}

void UiPainter::button(Button& b, const Rect& r, const CanvasLayout& layout, bool interactive) {
    bool hovered, held;
    // A button that is not interactable makes no claim, so it shows neither hover nor press.
    bool clicked = claim(r, interactive && b.interactable, hovered, held);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImVec2 a{r.min.x, r.min.y}, z{r.max.x, r.max.y};
    float rounding = layout.pixels(8);
    const Image* picture = b.gameObject().getComponent<Image>();
    // With an active Image on the same object, that component draws the face, and the button adds
    // just a dark tint when held or a light one when hovered.
    bool pictured = picture && picture->isActiveAndEnabled();
    if (!pictured) {
        // Disabled beats held, held beats hovered. The next line then lets the selected colour
        // replace the normal and hover ones, but not the other two, so a press on a chosen button
        // still shows.
        ImU32 fill = !b.interactable ? kDisabled : held ? kButtonHeld : hovered ? kButtonHover : kButton;
        if (b.selected && b.interactable && !held) fill = kSelected;
        dl->AddRectFilled(a, z, fill, rounding);
        dl->AddRect(a, z, IM_COL32(255, 255, 255, 70), rounding, 0, std::max(1.0f, layout.pixels(1.5f)));
    } else if (held) {
        dl->AddRectFilled(a, z, IM_COL32(0, 0, 0, 60), rounding);
    } else if (hovered) {
        dl->AddRectFilled(a, z, IM_COL32(255, 255, 255, 35), rounding);
    }
    if (!b.label.empty()) {
        // The label follows the button's height up to a cap in canvas units: a button 50 pixels
        // high asks for 21 pixels.
        float px = std::clamp(r.height() * 0.42f, 8.0f, layout.pixels(40));
        drawTextBox(dl, fonts_.bold(px), px, {a.x + 4, a.y}, {z.x - 4, z.y}, b.label,
                    b.interactable ? IM_COL32(255, 255, 255, 255) : IM_COL32(210, 210, 210, 200),
                    Align::Centre, pictured);
    }
    if (b.selected) {
        // A ring round the chosen one, readable on a picture as on a plain button.
        float gap = layout.pixels(3);
        // The ring lies outside the button by the gap, and its corner radius grows by the same
        // amount so that the two curves stay parallel.
        dl->AddRect({a.x - gap, a.y - gap}, {z.x + gap, z.y + gap}, kSelectedRing, rounding + gap, 0,
                    std::max(2.0f, layout.pixels(3)));
    }
    if (clicked)
        engine_.postUiEvent([target = ref(b)] {
            // Checked again when the event runs, because another event may have switched the
            // button off or removed it since the click.
            if (Button* button = target.get(); button && button->isActiveAndEnabled()) button->Click();
        });
}

void UiPainter::image(Image& img, const Rect& r, bool interactive) {
    bool hovered, held;
    // A picture over other controls keeps the pointer from them, as it does on a phone's screen.
    if (!img.gameObject().getComponent<Button>()) claim(r, interactive, hovered, held);
    float radians = img.transform().eulerAngles().z * kDeg2Rad;
    // An angle that comes back as just under 360 degrees is set to exactly 0, since drawSprite
    // uses its plain rectangle path for that value alone.
    if (std::fabs(radians - 2 * kPi) < 1e-4f) radians = 0;
    drawSprite(ImGui::GetWindowDrawList(), spriteKind(img.sprite), {r.min.x, r.min.y}, {r.max.x, r.max.y},
               toImColor(img.color), radians, img.fillAmount);
}

void UiPainter::slider(Slider& s, const Rect& r, bool interactive) {
    bool hovered, held;
    claim(r, interactive, hovered, held);
    // The ends may be given in either order. When they are equal, t is set to 0 so that nothing is
    // divided by an empty range.
    float lo = std::min(s.minValue, s.maxValue), hi = std::max(s.minValue, s.maxValue);
    float t = hi > lo ? std::clamp((s.value() - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
    float knob = r.height() * 0.42f;
    // The track is shortened by the knob's radius at both ends, so the knob stays inside the
    // widget. A box from x = 100 to 300 and 50 high has a knob of 21 and a track from 121 to 279;
    // the pointer at 200 gives 79 / 158 = 0.5.
    float x0 = r.min.x + knob, x1 = r.max.x - knob;
    // The second condition rules out boxes too narrow for a track, where the division below would
    // fail or change sign.
    if (held && x1 > x0) {
        float mouse = std::clamp((ImGui::GetIO().MousePos.x - x0) / (x1 - x0), 0.0f, 1.0f);
        float v = lo + (hi - lo) * mouse;
        // Holding the knob still posts nothing; an event goes out just when the pointer asks for a
        // different value.
        if (v != s.value())
            engine_.postUiEvent([target = ref(s), v] {
                if (Slider* slider = target.get(); slider && slider->isActiveAndEnabled())
                    slider->setValue(v);
            });
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    float cy = r.centre().y, half = std::max(2.0f, r.height() * 0.14f);
    // Drawn from the value the slider holds, not from the pointer, so the knob follows once the
    // posted change has been applied.
    float x = x0 + (x1 - x0) * t;
    dl->AddRectFilled({x0, cy - half}, {x1, cy + half}, IM_COL32(40, 45, 55, 200), half);
    dl->AddRectFilled({x0, cy - half}, {x, cy + half}, kButton, half);
    dl->AddCircleFilled({x, cy}, knob, held ? IM_COL32(220, 225, 235, 255) : IM_COL32(250, 250, 252, 255),
                        24);
    dl->AddCircle({x, cy}, knob, IM_COL32(0, 0, 0, 80), 24, 1.5f);
}

void UiPainter::toggle(Toggle& t, const Rect& r, bool interactive) {
    bool hovered, held;
    // The whole rectangle takes the click, not just the box. The event carries the wanted state
    // instead of a request to flip, so running it twice would give the same result.
    if (claim(r, interactive, hovered, held))
        engine_.postUiEvent([target = ref(t), on = !t.isOn()] {
            if (Toggle* toggle = target.get(); toggle && toggle->isActiveAndEnabled()) toggle->setIsOn(on);
        });
    ImDrawList* dl = ImGui::GetWindowDrawList();
    float side = std::min(r.width(), r.height()) * 0.8f;
    // The box sits at the left with an equal margin on three sides: in a rectangle of 200 by 50 it
    // is 40 wide and starts 5 pixels in.
    ImVec2 a{r.min.x + (std::min(r.width(), r.height()) - side) * 0.5f, r.centre().y - side * 0.5f};
    ImVec2 z{a.x + side, a.y + side};
    dl->AddRectFilled(a, z, hovered ? IM_COL32(255, 255, 255, 255) : kFrame, side * 0.18f);
    dl->AddRect(a, z, IM_COL32(0, 0, 0, 90), side * 0.18f, 0, 1.5f);
    if (t.isOn()) {
        ImVec2 pts[3] = {{a.x + side * 0.2f, a.y + side * 0.52f},
                         {a.x + side * 0.42f, a.y + side * 0.74f},
                         {a.x + side * 0.8f, a.y + side * 0.26f}};
        dl->AddPolyline(pts, 3, kAccent, 0, std::max(2.0f, side * 0.14f));
    }
}

void UiPainter::dropdown(Dropdown& d, const Rect& r, const CanvasLayout& layout, bool interactive) {
    bool hovered, held;
    // The popup's id is formed under the widget's PushID, so this call and BeginPopup must stay in
    // the same id scope; that keeps the lists of different dropdowns apart.
    if (claim(r, interactive, hovered, held)) ImGui::OpenPopup("##options");
    ImDrawList* dl = ImGui::GetWindowDrawList();
    float px = std::clamp(r.height() * 0.5f, 8.0f, layout.pixels(36));
    float pad = r.height() * 0.25f;
    dl->AddRectFilled({r.min.x, r.min.y}, {r.max.x, r.max.y}, hovered ? IM_COL32(255, 255, 255, 255) : kFrame,
                      layout.pixels(6));
    // A caption takes precedence over the chosen option. The index is clamped into the list, so a
    // value of 7 with three options shows the last one; an empty list shows nothing, and is tested
    // first because there is no index to clamp to.
    std::string current = !d.caption.empty() ? d.caption
                          : d.options.empty()
                              ? std::string()
                              : d.options[size_t(std::clamp(d.value(), 0, int(d.options.size()) - 1))];
    // The text stops one box height short of the right edge, which keeps it clear of the triangle.
    drawTextBox(dl, fonts_.forSize(px), px, {r.min.x + pad, r.min.y}, {r.max.x - r.height(), r.max.y},
                current, kFrameText, Align::Left);
    float cx = r.max.x - r.height() * 0.5f, cy = r.centre().y, s = r.height() * 0.16f;
    dl->AddTriangleFilled({cx - s, cy - s * 0.5f}, {cx + s, cy - s * 0.5f}, {cx, cy + s * 0.7f}, kFrameText);

    ImGui::SetNextWindowPos({r.min.x, r.max.y});
    // A height of 0 lets ImGui fit the list to its rows.
    ImGui::SetNextWindowSize({r.width(), 0});
    // The open list is an ImGui window of its own with its own draw list, so it lies over the
    // canvas, and neither the channels nor fade affect it.
    if (ImGui::BeginPopup("##options")) {
        ImFont* font = fonts_.forSize(px);
        float rowH = px * 1.5f;
        for (size_t i = 0; i < d.options.size(); ++i) {
            ImGui::PushID(int(i));
            // The label is hidden, and the option's text is drawn over the row afterwards with the
            // chosen font. Picking a row closes the popup, which is what Selectable does by
            // default.
            if (ImGui::Selectable("##option", int(i) == d.value(), 0, {r.width() - 16, rowH}))
                engine_.postUiEvent([target = ref(d), v = int(i)] {
                    if (Dropdown* dd = target.get(); dd && dd->isActiveAndEnabled()) dd->pick(v);
                });
            ImVec2 a = ImGui::GetItemRectMin(), z = ImGui::GetItemRectMax();
            drawTextBox(ImGui::GetWindowDrawList(), font, px, {a.x + 4, a.y}, z, d.options[i],
                        IM_COL32(240, 240, 240, 255), Align::Left);
            ImGui::PopID();
        }
        ImGui::EndPopup();
    }
}

void UiPainter::inputField(InputField& f, const Rect& r, const CanvasLayout& layout, bool interactive) {
    // The reference stays valid for the rest of the method, as it adds no other entry to the map.
    // A field seen for the first time starts with an empty string and is filled below.
    std::string& buffer = buffers_[&f];
    ImFont* font = fonts_.forSize(std::clamp(r.height() * 0.5f, 8.0f, layout.pixels(36)));
    float px = std::clamp(r.height() * 0.5f, 8.0f, layout.pixels(36));
    ImGui::SetCursorScreenPos({r.min.x, r.min.y});
    ImGui::PushFont(font);
    // ImGui takes the text size from the font, so the scale makes up the difference between the
    // loaded size and the wanted one. It belongs to the window, so it is set back to 1 before the
    // font is popped.
    ImGui::SetWindowFontScale(px / font->FontSize);
    // The vertical padding centres the text and makes ImGui's frame as high as the widget: 60
    // pixels high with 30 pixel text gives 15 above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        {r.height() * 0.25f, std::max(0.0f, (r.height() - px) * 0.5f)});
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, layout.pixels(6));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, kFrame);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(255, 255, 255, 255));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(255, 255, 255, 255));
    ImGui::PushStyleColor(ImGuiCol_Text, kFrameText);
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, IM_COL32(120, 125, 135, 255));
    ImGui::SetNextItemWidth(r.width());
    // While the player types, the field's own text stays as it was until they confirm.
    if (&f != editedLast_) buffer = f.text;
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackEdit;
    if (!interactive) flags |= ImGuiInputTextFlags_ReadOnly;
    // A negative limit becomes 0, which limitCallback treats as no limit.
    bool entered = ImGui::InputTextWithHint("##text", f.placeholder.c_str(), &buffer, flags, limitCallback,
                                            reinterpret_cast<void*>(intptr_t(std::max(0, f.characterLimit))));
    // True in the frame the field loses the keyboard after a change, so clicking elsewhere
    // confirms the text as Enter does. Leaving it unchanged submits nothing.
    bool finished = ImGui::IsItemDeactivatedAfterEdit();
    if (ImGui::IsItemActive()) {
        editing_ = true;
        editedNow_ = &f;
    }
    // The counts must match the pushes above, five colours and two style values, or the styles
    // would leak into the widgets handled next.
    ImGui::PopStyleColor(5);
    ImGui::PopStyleVar(2);
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
    // One event is posted even when Enter and the loss of the keyboard fall in the same frame. The
    // text is copied into it, because the buffer may be overwritten or erased before it runs.
    if ((entered || finished) && interactive)
        engine_.postUiEvent([target = ref(f), typed = buffer] {
            if (InputField* field = target.get(); field && field->isActiveAndEnabled()) field->submit(typed);
        });
}

}  // namespace tb::ui
