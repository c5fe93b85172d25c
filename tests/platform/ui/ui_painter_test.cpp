/*
 * Drives scene widgets through the painter with a hand-set pointer and checks what reaches the
 * game. Each test loads a JSON scene, runs an engine frame, then builds a harness whose frames
 * draw the widgets and step the engine once. Results are read back from the components, from
 * objects that button bindings switch on, from the painter's list of drawn widgets, or from the
 * triangles ImGui produced. The harness works at 1280 x 720, where canvas and window pixels
 * coincide, so scene positions can be used directly as click points.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

#include "imgui_harness.h"

namespace tb::ui {
namespace {

// The overlaps here matter to the tests. Cover lies over Under at the same centre and is larger,
// so it hides the whole button. Ghost shares Play's rectangle but sits on a disabled canvas. Under
// and Locked both switch on Other, so one check on that object catches a press that got through
// either of them.
const char* kMenu = R"({"objects": [
  { "name": "Flag", "active": false },
  { "name": "Other", "active": false },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Play", "components": [ { "type": "Button", "label": "Play", "position": [640, 360], "size": [160, 40],
        "onClick": [ { "target": "/Flag", "component": "GameObject", "op": "SetActive", "arg": true } ] } ] },
    { "name": "Under", "components": [ { "type": "Button", "label": "Under", "position": [640, 500], "size": [160, 40],
        "onClick": [ { "target": "/Other", "component": "GameObject", "op": "SetActive", "arg": true } ] } ] },
    { "name": "Cover", "components": [ { "type": "Image", "position": [640, 500], "size": [400, 120], "color": [0, 0, 0, 0.5] } ] },
    { "name": "Locked", "components": [ { "type": "Button", "label": "Locked", "interactable": false, "position": [200, 600], "size": [160, 40],
        "onClick": [ { "target": "/Other", "component": "GameObject", "op": "SetActive", "arg": true } ] } ] },
    { "name": "Volume", "components": [ { "type": "Slider", "position": [640, 650], "size": [400, 30], "maxValue": 10, "wholeNumbers": true } ] },
    { "name": "Sound", "components": [ { "type": "Toggle", "position": [100, 100], "size": [40, 40] } ] },
    { "name": "Name", "components": [ { "type": "InputField", "position": [640, 200], "size": [300, 44], "characterLimit": 5 } ] },
    { "name": "Said", "components": [ { "type": "Text", "text": "%s%s%n %d", "position": [640, 80] } ] }
  ] },
  { "name": "Overlay", "components": [ { "type": "Canvas", "sortOrder": 5 } ], "children": [
    { "name": "Badge", "components": [ { "type": "Image", "position": [1200, 60], "size": [40, 40] } ] } ] },
  { "name": "Hidden", "components": [ { "type": "Canvas", "enabled": false } ], "children": [
    { "name": "Ghost", "components": [ { "type": "Button", "position": [640, 360], "size": [160, 40] } ] } ] }
]})";

TEST(UiPainter, ButtonsCallTheirBindingsAndTheTopmostWidgetTakesTheClick) {
    tbtest::GameTest t;
    t.loadText("menu", kMenu);
    t.frames(1);
    Harness h(t);
    // Ghost occupies this spot too, on the disabled canvas; Play must still get the press.
    h.click({640, 360});
    EXPECT_TRUE(t.find("/Flag"));
    h.click({640, 500});  // the button under the picture
    h.click({200, 600});  // the locked one
    EXPECT_FALSE(t.find("/Other"));
    EXPECT_EQ(t.errorCount(), 0);
}

TEST(UiPainter, DrawsInSceneOrderCanvasesBySortOrderAndSkipsHiddenCanvases) {
    tbtest::GameTest t;
    t.loadText("menu", kMenu);
    t.frames(1);
    Harness h(t);
    // The drawn list is filled by painting, so one frame has to run before it is read.
    h.frame({0, 0}, false);
    std::vector<std::string> names;
    for (Widget* w : h.painter().drawn()) names.push_back(w->gameObject().name());
    // Widgets of one canvas keep their scene order. Badge comes last because its canvas has
    // sortOrder 5, and Ghost is absent because its canvas is disabled.
    EXPECT_EQ(names, (std::vector<std::string>{"Play", "Under", "Cover", "Locked", "Volume", "Sound", "Name",
                                               "Said", "Badge"}));
}

// Area the frame's triangles cover on screen, in window pixels.
double coveredArea() {
    // Reads the draw data of the last rendered frame, so a harness frame must come first.
    // Overlapping triangles are each counted in full, which makes the sum an upper bound on the
    // pixels touched.
    double area = 0;
    const ImDrawData* dd = ImGui::GetDrawData();
    for (int l = 0; l < dd->CmdListsCount; ++l) {
        const ImDrawList* list = dd->CmdLists[l];
        for (int i = 0; i + 2 < list->IdxBuffer.Size; i += 3) {
            ImVec2 a = list->VtxBuffer[list->IdxBuffer[i]].pos, b = list->VtxBuffer[list->IdxBuffer[i + 1]].pos,
                   c = list->VtxBuffer[list->IdxBuffer[i + 2]].pos;
            // Half the absolute cross product of two edges is the triangle's area; the absolute
            // value makes the winding order irrelevant. Corners (0,0), (4,0) and (0,2) give |4 * 2
            // - 0 * 0| / 2 = 4.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    return area;
}

// Faded-out controls (a group at alpha 0) leave nothing for the rasteriser to blend, yet a touch
// on them still reaches them; half faded they are drawn whole.
TEST(UiPainter, AWidgetFadedOutCoversNoPixelsButStillTakesTheTouch) {
    tbtest::GameTest t;
    t.loadText("faded", R"({"objects": [
      { "name": "Flag", "active": false },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Controls", "components": [ { "type": "CanvasGroup", "alpha": 0 } ], "children": [
          { "name": "Pedal", "components": [ { "type": "Button", "label": "Go", "position": [640, 360], "size": [400, 200],
              "onClick": [ { "target": "/Flag", "component": "GameObject", "op": "SetActive", "arg": true } ] } ] } ] } ] }
    ]})");
    t.frames(1);
    Harness h(t);
    h.frame({0, 0}, false);
    // Below one square pixel in total, rather than exactly zero, so float residue does not fail
    // the test.
    EXPECT_LT(coveredArea(), 1.0);
    h.click({640, 360});
    EXPECT_TRUE(t.find("/Flag"));

    // The alpha is changed on the group, not on the button, so the next frame also shows that the
    // child picks up its parent's fading.
    t.find("/Canvas/Controls")->getComponent<CanvasGroup>()->alpha = 0.5f;
    h.frame({0, 0}, false);
    // The button is 400 x 200 = 80000 square pixels; at least 72000 of them must be covered.
    EXPECT_GT(coveredArea(), 400.0 * 200 * 0.9);
}

TEST(UiPainter, SlidersTogglesAndTextFieldsChangeThroughTheirOwnOperations) {
    tbtest::GameTest t;
    t.loadText("menu", kMenu);
    t.frames(1);
    Harness h(t);
    // Drag the slider's knob to three quarters of its track (7.5, rounded to a whole 8).
    h.frame({460, 650}, false);
    // The button stays down over three frames to make one drag. It starts at 460, close to the
    // slider's left edge at 640 - 200 = 440, and ends on a release at the last held position.
    h.frame({460, 650}, true);
    h.frame({700, 650}, true);
    h.frame({735, 650}, true);
    h.frame({735, 650}, false);
    float v = t.component<Slider>("/Canvas/Volume")->value();
    EXPECT_EQ(v, 8);

    h.click({100, 100});
    EXPECT_TRUE(t.component<Toggle>("/Canvas/Sound")->isOn());
    // The same click again must undo the first, so a click counts as exactly one change.
    h.click({100, 100});
    EXPECT_FALSE(t.component<Toggle>("/Canvas/Sound")->isOn());

    // Typing: the field has the keyboard, a format-looking name is just text, the limit holds.
    h.click({640, 200});
    EXPECT_TRUE(h.painter().editingText());
    // The harness copies the painter's editing state into the engine input on every frame, before
    // the engine steps.
    EXPECT_TRUE(t.engine.input().textInputActive);
    // ImGui queues these characters and the next frame hands them to the active field. The limit
    // of 5 counts characters, not bytes: %, n, %, s and Ğ are kept, although Ğ takes two bytes in
    // UTF-8.
    ImGui::GetIO().AddInputCharactersUTF8("%n%sĞüzel");
    h.frame({640, 200}, false);
    // Enter is down for this frame only, since the harness releases it by default in the next one.
    // It ends the editing.
    h.frame({640, 200}, false, true);
    h.frame({640, 200}, false);
    EXPECT_EQ(t.component<InputField>("/Canvas/Name")->text, "%n%sĞ");
    EXPECT_FALSE(h.painter().editingText());
}

// A drop-down at 400..440 on the canvas: its list opens below it, one row per option.
const char* kDropdown = R"({"objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Quality", "components": [ { "type": "Dropdown", "position": [640, 420], "size": [300, 40],
        "options": ["Low", "Medium", "High"] } ] } ] }
]})";

TEST(UiPainter, DropdownOpensItsListAndTheRowPickedBecomesItsValue) {
    tbtest::GameTest t;
    t.loadText("menu", kDropdown);
    t.frames(1);
    Harness h(t);
    auto* d = t.component<Dropdown>("/Canvas/Quality");
    // Find the rows by walking down the open list: each row that is hit changes the value.
    std::vector<int> picked;
    for (float y = 445; y < 560; y += 3) {
        h.click({640, 420});  // open
        h.click({640, y});
        // Only changes are recorded, so several hits on one row add a single entry and misses
        // below the last row add none. The result 0, 1, 2 therefore also proves that the rows run
        // downwards in option order.
        if (picked.empty() || picked.back() != d->value()) picked.push_back(d->value());
    }
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 2}));
    // A click outside the open list picks nothing and closes it.
    h.click({640, 420});
    h.click({100, 100});
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(t.errorCount(), 0);
}

}  // namespace
}  // namespace tb::ui
