// gtest first: Xlib defines None.
#include <gtest/gtest.h>

#include "editors/AElementModifyWindow.h"

#include <memory>

#include "AMaskModifyWindowTest.h"
#include "EditorsTestSupport.h"
#include "ModifyWindowKinds.h"

namespace {

// Each test is skipped when there is no X display, and TearDown flushes so that events a test
// leaves pending are handled before the next test starts.
class AllModifyWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Editors().display == nullptr) GTEST_SKIP() << "no X server";
    }
    void TearDown() override { Flush(); }
};

// OK on a window in which nothing was changed leaves the element as unmodified as it was.
TEST_F(AllModifyWindowsTest, OkWithNothingChangedLeavesTheModifiedFlag) {
    // Every kind must come with a maker; a null maker fails here, before any window is opened for
    // that kind.
    for (const WindowKind& kind : ModifyWindowKinds()) {
        SCOPED_TRACE(kind.what);
        ASSERT_NE(kind.maker, nullptr) << "the editors have no window for this type";
        MakerScope maker(kind.type, kind.maker);
        std::unique_ptr<AElement> element(kind.make());
        // One element gets both buttons in turn, so OK is also tried on a window opened again
        // after an Apply, and the window is closed after each button.
        for (const char* button : {"Apply", "OK"}) {
            SCOPED_TRACE(button);
            element->OpenModifyWindow();
            Flush();
            ElementView* window = element->GetModifyWindow();
            ASSERT_NE(window, nullptr);
            auto* modify = dynamic_cast<AElementModifyWindow*>(window);
            ASSERT_NE(modify, nullptr);
            Widget pressed = ActionButtonOf(modify->GetShell(), button);
            // Only an OUTPUT window may lack the button; for every other kind a missing button
            // fails at the next assertion.
            if (pressed == nullptr && kind.type == kOutput) {
                element->CloseModifyWindow(); // the OUTPUT window has no Apply
                continue;
            }
            ASSERT_NE(pressed, nullptr);
            Click(pressed);
            EXPECT_FALSE(element->IsModified());
            element->CloseModifyWindow();
            Flush();
        }
    }
}

} // namespace
