/*
 * Loads a whole screen from scene text and checks that its UI components and fields are
 * understood, then that a few values reach the running objects. The scene is written to disk
 * first, the engine is booted and given a screen size, and the load is judged by the warnings it
 * logs. After one frame the test looks at the slider, the button's colours and the draw list,
 * which shows that the fields were applied and not merely accepted.
 */
#include "platform/RuntimeHarness.h"

namespace runtime_tests {
namespace {

class UiContent : public RuntimeTest {};

// A screen as content writes it: every UI component by its content name, with its fields.
TEST_F(UiContent, EveryComponentReadsWithoutComplaint) {
    // The raw string ends at the first closing parenthesis followed by a double quote, so the text
    // must not contain that pair. A reference may name an object or a component by its id: the
    // attractor points at object 20, while the slider's fill points at the rectangle component 35.
    // The ids share one number space across the scene, so a new entry needs an unused one.
    write("Scenes/Hud.scene.json", R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [
        {"type": "CanvasScaler", "id": 2, "fields": {"m_MatchWidthOrHeight": 0}},
        {"type": "Canvas", "id": 3, "fields": {"m_SortOrder": 2}}], "children": [
        {"id": 10, "name": "Row", "components": [
          {"type": "UiRect", "id": 11, "fields": {"m_AnchorMin": [0, 1],
            "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1], "m_SizeDelta": [0, 240],
            "m_AnchoredPosition": [0, -40]}},
          {"type": "FadeGroup", "id": 12, "fields": {"m_Alpha": 0.8}},
          {"type": "HorizontalLayout", "id": 13, "fields": {"m_Padding": {"m_Left": 24,
            "m_Right": 24, "m_Top": 0, "m_Bottom": 0}, "m_Spacing": 16, "m_ChildAlignment": 4,
            "m_ControlChildWidth": true, "m_ExpandChildWidth": true}}], "children": [
          {"id": 20, "name": "Play", "components": [
            {"type": "UiRect", "id": 21},
            {"type": "Image", "id": 22, "fields": {"m_Color": "#2E86DE", "m_Shape": 1,
              "m_CornerRadius": 32, "m_OutlineWidth": 0}},
            {"type": "Shadow", "id": 23, "fields": {"m_EffectColor": [0, 0, 0, 0.35],
              "m_EffectDistance": [0, -8]}},
            {"type": "Button", "id": 24, "fields": {"m_Interactable": true,
              "m_Colors": {"m_PressedColor": "#C8C8C8", "m_FadeDuration": 0.08},
              "m_OnClick": [{"target": {"ref": 1}, "method": "NoHandlerHere"}]}},
            {"type": "LayoutSize", "id": 25, "fields": {"m_PreferredHeight": 200}}],
           "children": [{"id": 26, "name": "Label", "components": [
             {"type": "UiRect", "id": 27, "fields": {"m_AnchorMax": [1, 1],
               "m_AnchorMin": [0, 0], "m_SizeDelta": [0, 0]}},
             {"type": "TextLabel", "id": 28, "fields": {"m_Text": "PLAY", "m_FontSize": 72,
               "m_Color": "#FFFFFF", "m_Alignment": 4, "m_AutoSize": true, "m_MinSize": 40,
               "m_MaxSize": 80, "m_Bold": true, "m_OutlineWidth": 4}}]}]}]},
        {"id": 30, "name": "Loading", "components": [
          {"type": "UiRect", "id": 31, "fields": {"m_SizeDelta": [600, 40]}},
          {"type": "Image", "id": 32},
          {"type": "Slider", "id": 33, "fields": {"m_FillRect": {"ref": 35},
            "m_MinValue": 0, "m_MaxValue": 1, "m_Value": 0.5, "m_Interactable": false}}],
         "children": [{"id": 34, "name": "Fill", "components": [
           {"type": "UiRect", "id": 35},
           {"type": "Image", "id": 36, "fields": {"m_FillMethod": 1, "m_FillAmount": 1}}]}]},
        {"id": 40, "name": "Coins", "components": [
          {"type": "UiRect", "id": 41},
          {"type": "UiParticleEmitter", "id": 42, "fields": {"m_BurstCount": 15,
            "m_Shape": 2, "m_Size": 56, "m_Attractor": {"ref": 20},
            "m_ColorOverLife": {"keys": [{"time": 0, "color": "#FFD32A"},
                                         {"time": 1, "color": "#FFD32A80"}]}}}]},
        {"id": 50, "name": "Zone", "components": [
          {"type": "UiRect", "id": 51},
          {"type": "RectCollider2D", "id": 52, "fields": {"m_IsTrigger": true,
            "m_Offset": [0, 10], "m_UseRectSize": true}}]},
        {"id": 60, "name": "Stick", "components": [
          {"type": "UiRect", "id": 61},
          {"type": "Image", "id": 62, "fields": {"m_Color": [1, 1, 1, 0]}},
          {"type": "VirtualJoystick", "id": 63, "fields": {"m_Background": {"ref": 61},
            "m_Handle": {"ref": 61}, "m_DeadZone": 0.1,
            "m_OnMove": [{"target": {"ref": 1}, "method": "NoHandlerHere"}]}},
          {"type": "ClipRect", "id": 64},
          {"type": "VerticalLayout", "id": 65}]}]}]})");
    // Starts listening before the boot, so warnings from booting count as well as those from
    // loading.
    LogCapture log;
    boot();
    engine().input().set_screen_size({1080, 1920});
    // Stops here when the load fails, since the checks below need the scene's objects.
    ASSERT_TRUE(engine().scenes().load("Hud"));
    // The two bindings name a method nobody has; nothing else may complain.
    EXPECT_EQ(log.CountAtLeast(rt::LogLevel::Warning), 2);
    // One comes from the button's m_OnClick and one from the joystick's m_OnMove. The total above
    // and this count must agree: with only this one, a further warning about an unknown field
    // would go unnoticed, and with only the total, a different pair of warnings would pass. A
    // component or field added to the scene should leave both at 2.
    EXPECT_EQ(log.CountContaining(rt::LogLevel::Warning, {"NoHandlerHere"}), 2);

    // The slider's fill and its disabled state are looked at after a frame has run on the loaded
    // scene.
    frames(1);
    auto* slider = engine().find_first<rt::Slider>();
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->current_state(), rt::SelectionState::Disabled);
    // The slider drives the right anchor of its fill rectangle: the value 0.5 in the range 0 to 1
    // puts it halfway across the parent.
    EXPECT_FLOAT_EQ(slider->fill_rect->anchor_max.x, 0.5f);
    rt::UiDrawList list = rt::build_ui_draw_list({1080, 1920});
    // Guards the index below, as an empty list would make it read out of bounds.
    ASSERT_FALSE(list.texts.empty());
    EXPECT_EQ(list.texts[0].text, "PLAY");
    // The label's own colour is opaque white, so the 0.8 comes from the fade group two levels up,
    // on the row: 1 × 0.8.
    EXPECT_NEAR(list.texts[0].color.a, 0.8f, 1e-5f);
    // The scene gives just two entries of the colour block, the pressed colour and this duration,
    // so a partly written nested block must be read too.
    EXPECT_EQ(engine().find_first<rt::Button>()->colors.fade_duration, 0.08f);
}

}  // namespace
}  // namespace runtime_tests
