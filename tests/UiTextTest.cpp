/*
 * Checks the font size a label resolves to under best fit. The fixture makes a 400 x 100 label,
 * and FitsAt measures its text independently, so the tests can confirm both that the chosen size
 * fits and that the next one does not.
 */
#include "platform/input/Screen.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

#include <string>

namespace {

class UiText : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The label's 400 x 100 units cover 200 x 50 pixels at this screen size.
        Screen::width = 540;
        Screen::height = 960;
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* go = canvas->CreateChild("Label");
        InterfaceRect::Of(*go).SetSizeDelta({400, 100});
        label_ = go->AddComponent<UI::Text>();
        label_->resizeTextForBestFit = true;
        label_->resizeTextMinSize = 10;
        label_->resizeTextMaxSize = 80;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
    }
    // Whether the label's text at `size` fits its box, measured in screen pixels (canvas at half scale).
    bool FitsAt(int size) const {
        const glm::vec2 m = FontLibrary::Get(false)->MeasureText(label_->text, static_cast<float>(size) * 0.5f);
        // Half a pixel of slack absorbs rounding in the measured text.
        return m.x <= 200.5f && m.y <= 50.5f;
    }
    UI::Text* label_ = nullptr;
};

TEST_F(UiText, BestFitPicksTheLargestSizeThatStaysInsideTheBox) {
    // FitsAt dereferences this font, so the test has to stop here without it.
    ASSERT_NE(FontLibrary::Get(false), nullptr);
    for (const std::string text : {"+300", "Not enought money", "A MUCH LONGER LINE THAT HAS TO SHRINK A LOT"}) {
        label_->text = text;
        const int size = label_->ResolvedFontSize();
        // The smallest size is accepted even when the text overflows, since best fit can go no
        // lower.
        EXPECT_TRUE(size == label_->resizeTextMinSize || FitsAt(size)) << text << " at " << size;
        if (size < label_->resizeTextMaxSize) {
            // Failing one size up is what proves the choice is the largest.
            EXPECT_FALSE(FitsAt(size + 1)) << text << " at " << size;
        }
    }
    label_->text = "+300";
    EXPECT_EQ(label_->ResolvedFontSize(), 80) << "short text grows to the largest size allowed";
    label_->text = std::string(200, 'W');
    EXPECT_EQ(label_->ResolvedFontSize(), 10) << "never below the smallest size";
    label_->resizeTextForBestFit = false;
    EXPECT_EQ(label_->ResolvedFontSize(), label_->fontSize);
}

}  // namespace
