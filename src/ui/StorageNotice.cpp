#include "ui/StorageNotice.h"

#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/StorageStatus.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"

namespace {

// Above the race screen and its panels.
constexpr int kNoticeOrder = 1000;

UI::Text& AddLine(SceneObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, int fontSize,
                  bool bold) {
    SceneObject* object = parent.CreateChild(name);
    InterfaceRect& rect = InterfaceRect::Of(*object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(Vector2::zero);
    auto* text = object->AddComponent<UI::Text>();
    text->fontSize = fontSize;
    text->bold = bold;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white;
    text->raycastTarget = false;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 18;
    text->resizeTextMaxSize = fontSize;
    return *text;
}

}  // namespace

StorageNotice& StorageNotice::Install() {
    SceneObject* root = SceneObject::Create("StorageNotice");
    KeepAcrossScenes(*root);
    InterfaceRect::Of(*root);
    root->AddComponent<Canvas>()->sortingOrder = kNoticeOrder;

    SceneObject* panel = root->CreateChild("Panel");
    InterfaceRect& rect = InterfaceRect::Of(*panel);
    rect.SetAnchors({0.0f, 0.88f}, {1.0f, 1.0f});
    rect.SetSizeDelta(Vector2::zero);
    auto* backdrop = panel->AddComponent<UI::Image>();
    // Opaque: the race screen's top row would show through the lines.
    backdrop->color = {0.55f, 0.08f, 0.08f, 1.0f};
    backdrop->raycastTarget = false;
    AddLine(*panel, "Title", {0.03f, 0.58f}, {0.97f, 0.95f}, 64, true).text = "Your progress cannot be saved";
    UI::Text& detail = AddLine(*panel, "Detail", {0.03f, 0.05f}, {0.97f, 0.58f}, 34, false);
    panel->SetActive(false);

    auto* notice = root->AddComponent<StorageNotice>();
    notice->panel = panel;
    notice->detail = &detail;
    return *notice;
}

void StorageNotice::Update() {
    CHECK_OR_RETURN(panel);
    if (shown_) {
        if (panel->activeSelf() && Time::unscaledTime - shownAt_ >= kShownFor) panel->SetActive(false);
        return;
    }
    if (!StorageStatus::Failed()) return;
    shown_ = true;
    shownAt_ = Time::unscaledTime;
    if (detail) {
        // The problem's clauses on lines of their own, so the text can stay readable.
        std::string text = StorageStatus::FirstProblem();
        for (size_t at = text.find("; "); at != std::string::npos; at = text.find("; ", at)) text.replace(at, 2, "\n");
        detail->text = text;
    }
    panel->SetActive(true);
}
