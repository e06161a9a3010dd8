/*
 * Checks that a Text keeps its glyph layout between frames and redoes it after a change. The
 * fixture hangs one label of 600 by 100 on the canvas, and layoutCount tells a real layout from a
 * reused one.
 */
#include <functional>
#include <string>

#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace platform {
namespace {

struct LabelLayoutTest : UiFixture {
    Text* label = nullptr;
    RectTransform* rect = nullptr;

    LabelLayoutTest() {
        Node* node = Node::create("Label", canvasNode);
        rect = node->addComponent<RectTransform>();
        rect->sizeDelta = {600, 100};
        label = node->addComponent<Text>();
        label->text = "<b>LEVEL</b> 3";
    }
};

TEST_F(LabelLayoutTest, ALabelIsNotLaidOutAgainWhileNothingItShowsChanges) {
    const std::vector<PlacedGlyph>& first = label->layout();
    // The size is copied because the reference points at a result that later layout calls may
    // rewrite.
    const std::size_t glyphs = first.size();
    EXPECT_GT(glyphs, 0u);
    for (int frame = 0; frame < 5; ++frame) (void)label->layout();
    EXPECT_EQ(label->layoutCount(), 1u);
    EXPECT_EQ(label->layout().size(), glyphs);
}

TEST_F(LabelLayoutTest, ALabelIsLaidOutAgainWhenItsTextSizeOrRectChanges) {
    // The cases act on the same label one after another, so changes add up. The font size and rect
    // are written straight to fields with no setter to give notice, so layout itself has to detect
    // them.
    const struct {
        const char* change;
        std::function<void(LabelLayoutTest&)> apply;
    } cases[] = {
        {"text", [](LabelLayoutTest& t) { t.label->setText("LEVEL 4"); }},
        {"font size", [](LabelLayoutTest& t) { t.label->fontSize = 60; }},
        {"rect",
         [](LabelLayoutTest& t) {
             t.rect->sizeDelta = {300, 100};
         }},
    };
    for (const auto& c : cases) {
        (void)label->layout();
        // Taken after a layout that settles earlier changes, so the difference of one belongs to
        // this case alone.
        const std::uint64_t before = label->layoutCount();
        c.apply(*this);
        (void)label->layout();
        EXPECT_EQ(label->layoutCount(), before + 1) << c.change;
    }
    const std::vector<PlacedGlyph>& narrow = label->layout();
    ASSERT_FALSE(narrow.empty());
    // The glyphs follow the new text: "LEVEL 4" has six that draw.
    EXPECT_EQ(narrow.size(), 6u);
    EXPECT_EQ(narrow.back().codepoint, U'4');
}

}  // namespace
}  // namespace platform
