/*
 * Checks how a button shows its state through its graphic, by tint or by swapped picture, and what
 * happens to its listeners when it is cloned. Scripted touches go through the input source and
 * event system, and a frame after each lets the button change state before the graphic is read.
 * The cloning test needs no input and invokes the click event directly.
 */
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceRect.h"
#include "support/ReferenceScreenTest.h"

namespace {

class UiButton : public ReferenceScreenTest {
protected:
    // The image gets its sprite before the button is added, and the closing frame lets the button
    // settle into its normal state before a test begins.
    void SetUp() override {
        ReferenceScreenTest::SetUp();
        canvas_->AddComponent<EventSystem>();
        SceneObject* go = canvas_->CreateChild("Button");
        InterfaceRect::Of(*go).SetSizeDelta({200, 200});
        image_ = go->AddComponent<UI::Image>();
        image_->sprite = normal_;
        button_ = go->AddComponent<UI::Button>();
        script_ = &Input::UseSource<ScriptedInput>();
        RunFrames(1);
    }

    // The leading :: picks the global pixel image, a 4 x 4 one here, and not the UI::Image
    // component. The name is what the tests compare.
    static Sprite Picture(const char* name) { return Sprite::Create(::Image(4, 4), name); }

    UI::Image* image_ = nullptr;
    UI::Button* button_ = nullptr;
    ScriptedInput* script_ = nullptr;
    Sprite normal_ = Picture("normal");
};

TEST_F(UiButton, TintFollowsTheState) {
    using State = UI::Button::SelectionState;
    // The fixture never sets a target graphic, so the button must have found the image on its own
    // object.
    ASSERT_EQ(button_->targetGraphic.get(), image_);
    EXPECT_EQ(image_->tint(), button_->colors.normalColor);

    script_->TouchDown(0, {540, 960});
    RunFrames(1);
    EXPECT_EQ(button_->currentSelectionState(), State::Pressed);
    EXPECT_EQ(image_->tint(), button_->colors.pressedColor);
    script_->TouchUp(0);
    RunFrames(1);
    // A released button goes to highlighted, not straight back to normal.
    EXPECT_EQ(image_->tint(), button_->colors.highlightedColor);

    button_->interactable = false;
    RunFrames(1);
    EXPECT_EQ(button_->currentSelectionState(), State::Disabled);
    EXPECT_EQ(image_->tint(), button_->colors.disabledColor);
    EXPECT_EQ(image_->color, Color::white) << "the tint never overwrites the graphic's own colour";
}

TEST_F(UiButton, SpriteSwapShowsEachStatesPictureOverTheNormalOne) {
    button_->transition = UI::Button::Transition::SpriteSwap;
    button_->spriteState = {Picture("highlighted"), Picture("pressed"), Picture("disabled")};
    RunFrames(1);
    // With no picture for the normal state, the image's own sprite shows.
    EXPECT_EQ(image_->activeSprite().name(), "normal");
    EXPECT_EQ(image_->tint(), Color::white);

    script_->TouchDown(0, {540, 960});
    RunFrames(1);
    EXPECT_EQ(image_->activeSprite().name(), "pressed");
    script_->TouchUp(0);
    RunFrames(1);
    EXPECT_EQ(image_->activeSprite().name(), "highlighted");
    button_->interactable = false;
    RunFrames(1);
    EXPECT_EQ(image_->activeSprite().name(), "disabled");
    // The swap changes only activeSprite; the assigned sprite stays, ready to be shown again.
    EXPECT_EQ(image_->sprite, normal_);
}

// Counts clicks per instance, which reveals whether the template's or the clone's component was
// called.
struct Card : Behaviour<Card> {
    int clicks = 0;
    void OnButtonClick() { ++clicks; }
};

TEST_F(UiButton, AClonedButtonCallsItsOwnCopyOfTheTemplatesComponents) {
    SceneObject* cardTemplate = SceneManager::GetActiveScene().CreateTemplate("CardTemplate");
    auto* card = cardTemplate->AddComponent<Card>();
    cardTemplate->AddComponent<UI::Image>();
    auto* button = cardTemplate->AddComponent<UI::Button>();
    button->targetGraphic = cardTemplate->GetComponent<UI::Image>();
    int freeCalls = 0;
    // This listener is tied to a component on the template, so cloning can point it at the clone's
    // copy. The lambda below has no such component and is not carried over.
    button->onClick.AddListener(*card, &Card::OnButtonClick);
    button->onClick.AddListener([&] { ++freeCalls; });

    SceneObject* clone = Instantiate(*cardTemplate, &canvas_->transform());
    auto* cloneButton = clone->GetComponent<UI::Button>();
    EXPECT_EQ(cloneButton->targetGraphic.get(), clone->GetComponent<UI::Image>());
    EXPECT_EQ(cloneButton->onClick.listenerCount(), 1u) << "a free function stays with the original";
    cloneButton->onClick.Invoke();
    EXPECT_EQ(clone->GetComponent<Card>()->clicks, 1);
    EXPECT_EQ(card->clicks, 0);
    EXPECT_EQ(freeCalls, 0);

    // Destroys only the listener's target. The clone and its button live on, so the next Invoke
    // meets a listener without a target.
    DestroyNow(clone->GetComponent<Card>());
    cloneButton->onClick.Invoke();  // its target is gone: skipped
    cloneButton->onClick.RemoveAllListeners();
    EXPECT_EQ(cloneButton->onClick.listenerCount(), 0u);
}

}  // namespace
