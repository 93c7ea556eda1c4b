/*
 * Checks that sizing a UI image to its sprite yields the sprite's pixel size even under stretched
 * anchors, and changes nothing while no sprite is set.
 */
#include "platform/input/Screen.h"
#include "platform/render/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "support/EngineTest.h"

namespace {

using UiImage = EngineTest;

TEST_F(UiImage, NativeSizeIsThePicturesPixelsWhateverTheAnchors) {
    Screen::width = 1080;
    Screen::height = 1920;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* go = canvas->CreateChild("Car");
    InterfaceRect& rect = InterfaceRect::Of(*go);
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});  // stretched across the width
    auto* image = go->AddComponent<UI::Image>();

    image->SetNativeSize();  // no picture: nothing to size to
    // The anchors span the canvas's 1080 and the size delta adds 100, hence 1180.
    EXPECT_EQ(rect.rect().size(), glm::vec2(1180, 100));

    image->sprite = Sprite::Create(::Image(300, 150), "sport_1");
    image->SetNativeSize();
    // Reaching 300 under these anchors takes a size delta of 300 - 1080 = -780.
    EXPECT_EQ(rect.rect().size(), glm::vec2(300, 150));
    EXPECT_EQ(rect.screenRect().size(), glm::vec2(300, 150));
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
}

}  // namespace
