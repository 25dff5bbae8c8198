// Every number dialog, opened as a user opens it (the element's popup menu, a window's button,
// the Options menu, the tool bar) and answered at the keyboard through the X server, on the bare
// server and under mwm: the first digit typed replaces the value shown; a value the field refused
// and replaced with its own on Tab is not taken by the OK that follows, only by a second one; and
// OK on a stored value the dialog could only show clamped keeps it.

// gtest comes first: the X headers define None, which gtest uses as a name.
#include <gtest/gtest.h>

#include <X11/IntrinsicP.h>
#include <Xm/List.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "editors/ALogicModifyWindow.h"
#include "editors/APermModifyWindow.h"
#include "editors/APlaneModifyWindow.h"
#include "editors/ARuleModifyWindow.h"
#include "model/data/ClockList.h"
#include "model/data/Matrix.h"
#include "model/data/PlaneList.h"
#include "model/elements/AElement.h"
#include "model/elements/AInputElem.h"
#include "model/elements/AJoinElem.h"
#include "model/elements/ALogicElem.h"
#include "model/elements/AMaskElem.h"
#include "model/elements/AOutputElem.h"
#include "model/elements/APermElem.h"
#include "model/elements/ARuleElem.h"
#include "model/elements/ASplitElem.h"
#include "model/elements/ElementType.h"
#include "shell/ClocksWindow.h"
#include "shell/MainWindow.h"
#include "shell/PopupMenus.h"
#include "shell/Settings.h"
#include "tests/support/program/WindowManager.h"
#include "toolkit/ReadInt.h"

namespace {

using e2e::Desktop;

MainWindow* Main() {
    return Shell().main;
}

// The live, shown dialog of that title: a number dialog ("Modify" with the title) or the PERM
// dimension dialog, whose name is its title; null when there is none.
Widget DialogTitled(const char* title) {
    for (const char* name : {"Modify", title}) {
        for (Widget shell : FindAll(Shell().topLevel, name)) {
            if (shell->core.being_destroyed || !XtIsShell(shell) || !testgui::IsShown(shell)) {
                continue;
            }
            char* shown = nullptr;
            XtVaGetValues(shell, XmNtitle, &shown, nullptr);
            if (name == title || (shown != nullptr && std::string(shown) == title)) return shell;
        }
    }
    return nullptr;
}

// A click of button through the server at (x, y) of w, a widget or a gadget. Where w is on the
// screen is asked of the server: a window manager that has just framed a window moves it before
// the toolkit hears of it.
bool RealButtonAt(Widget w, int x, int y, int button) {
    Widget windowed = w;
    while (!XtIsWidget(windowed)) {
        x += windowed->core.x;
        y += windowed->core.y;
        windowed = XtParent(windowed);
    }
    Display* display = XtDisplay(windowed);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, XtWindow(windowed), DefaultRootWindow(display), x, y, &rootX,
                          &rootY, &child);
    const std::string command = "xdotool mousemove " + std::to_string(rootX) + " " +
                                std::to_string(rootY) + " click " + std::to_string(button) +
                                " > /dev/null 2>&1";
    const bool clicked = std::system(command.c_str()) == 0;
    XSync(display, False);
    Flush();
    return clicked;
}

// A click of button 1 in the middle of w, a widget or a gadget (a menu entry).
bool RealClick(Widget w) {
    Dimension width = 0;
    Dimension height = 0;
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
    return RealButtonAt(w, width / 2, height / 2, 1);
}

// The keyboard focus given to the shell's window, as a click on its frame gives it: a window
// manager that takes the first click on a window for the focus (mwm) passes the next ones on.
void FocusWindow(Widget shell) {
    while (!XtIsShell(shell))
        shell = XtParent(shell);
    XSetInputFocus(XtDisplay(shell), XtWindow(shell), RevertToParent, CurrentTime);
    XSync(XtDisplay(shell), False);
    Flush();
}

// The element's popup menu by button 3 on its icon, and its entry by button 1.
void Choose(AElement* element, const char* entryName) {
    Widget menu = Main()->GetPopupMenus().ForType(static_cast<int>(element->GetType()));
    ASSERT_NE(menu, nullptr);
    Widget entry = nullptr;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(menu, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; i++) {
        if (std::string(XtName(children[i])) == entryName) entry = children[i];
    }
    ASSERT_NE(entry, nullptr) << entryName;
    // mwm may still take a press for the focus it has not yet seen given (its grab then keeps
    // the menu from posting): a user presses again, and so does the test.
    bool posted = false;
    for (int attempt = 0; attempt < 3 && !posted; attempt++) {
        FocusWindow(Main()->GetShell());
        ASSERT_TRUE(
            RealButtonAt(Main()->GetCadArea(), element->GetX() + 8, element->GetY() + 8, 3));
        posted = testgui::RunUntil([&] { return testgui::IsShown(XtParent(menu)); }, 2000);
    }
    ASSERT_TRUE(posted);
    RunFor(100);
    ASSERT_TRUE(RealClick(entry));
    testgui::RunUntil([&] { return !testgui::IsShown(XtParent(menu)); }, 5000);
}

// The push button of that label in shell, clicked through the server once the window is shown
// where a window manager put it.
void ClickButton(Widget shell, const char* label) {
    Widget button = testgui::ButtonLabelled(shell, label);
    ASSERT_NE(button, nullptr) << label;
    ASSERT_TRUE(testgui::RunUntil([&] { return testgui::IsShown(button); }, 5000));
    RunFor(200);
    FocusWindow(shell);
    ASSERT_TRUE(RealClick(button));
}

// An entry of the main window's menu bar, chosen by the pointer.
void MenuEntry(const char* menu, const char* entryName) {
    Widget cascade = Find(Main()->GetForm(), menu);
    Widget entry = Find(Main()->GetForm(), entryName);
    ASSERT_NE(cascade, nullptr) << menu;
    ASSERT_NE(entry, nullptr) << entryName;
    bool posted = false;
    for (int attempt = 0; attempt < 3 && !posted; attempt++) {
        FocusWindow(Main()->GetShell());
        ASSERT_TRUE(RealClick(cascade));
        posted = testgui::RunUntil([&] { return testgui::IsShown(XtParent(entry)); }, 2000);
    }
    ASSERT_TRUE(posted);
    RunFor(100);
    ASSERT_TRUE(RealClick(entry));
}

template <typename T> T* Add(int x, int y) {
    return testgui::AddElement<T>(Main(), x, y);
}

// A plane stack window of an INPUT element whose three planes are empty but for cell (0, 0) of
// plane marked.
APlaneModifyWindow* PlaneWindow(int marked) {
    AInputElem* input = Add<AInputElem>(30, 30);
    PlaneList planes(4, 4, 3);
    planes.SetBit(0, 0, marked, 1);
    input->GetWorkingData().GetPlaneList() = planes;
    input->OpenModifyWindow();
    Flush();
    return dynamic_cast<APlaneModifyWindow*>(input->GetModifyWindow());
}

// Which of the plane window's planes holds the mark; -1 for none.
int MarkedPlane() {
    for (int i = 0; i < Main()->GetElements().GetCount(); i++) {
        auto* window =
            dynamic_cast<APlaneModifyWindow*>(Main()->GetElements()[i]->GetModifyWindow());
        if (window == nullptr) continue;
        const PlaneList& planes = window->GetStack().GetPlaneList();
        for (int k = 0; k < planes.GetCount(); k++) {
            if (planes.GetBit(0, 0, k)) return k;
        }
    }
    return -1;
}

AElement* First() {
    return Main()->GetElements().GetCount() > 0 ? Main()->GetElements()[0] : nullptr;
}

template <typename T> T* FirstOf() {
    return dynamic_cast<T*>(First());
}

int PeDimensionX() {
    auto* window = dynamic_cast<ALogicModifyWindow*>(First()->GetModifyWindow());
    int x = 0, y = 0;
    if (window != nullptr) window->GetPEDimension(x, y);
    return x;
}

int PatternWidth() {
    auto* window = dynamic_cast<ARuleModifyWindow*>(First()->GetModifyWindow());
    const Matrix* search = window != nullptr ? window->GetWorkingCopy().GetSearch() : nullptr;
    return search != nullptr ? search->GetDimX() : -1;
}

// One number dialog: how it is opened, its title, the text its focused field shows, the digit
// typed and where the value lands.
struct NumberDialogCase {
    const char* title;
    std::function<void()> open;
    const char* shown;
    const char* typed;
    std::function<int()> stored;
    int typedValue; // what stored gives after the digit; shown is what it gives untouched
    int shownValue;
    bool shownValid = true; // OK takes the value shown
};

std::vector<NumberDialogCase> Cases() {
    return {
        {"Set Time", [] { Choose(Add<AMaskElem>(30, 30), "Set Time ..."); }, "0", "7",
         [] { return static_cast<int>(First()->GetTime()); }, 7, 0},
        {"Set Outputs", [] { Choose(Add<ASplitElem>(30, 30), "1:n"); }, "2", "3",
         [] { return First()->GetOutputCount(); }, 3, 2},
        {"Set Inputs", [] { Choose(Add<AJoinElem>(30, 30), "n:1"); }, "2", "3",
         [] { return First()->GetInputCount(); }, 3, 2},
        {"Set Clock",
         [] {
             AddClock(50, 5);
             Choose(Add<AOutputElem>(30, 30), "Set Clock ...");
         },
         "1", "2", [] { return First()->GetClock(); }, 2, 1},
        {"Change Dimension",
         [] {
             Answer({kResultYes});
             Choose(Add<AMaskElem>(30, 30), "Change Dimension ...");
         },
         "8", "4", [] { return First()->GetInputPlaneWidth(0); }, 4, 8},
        {"Change Dimension - Perm",
         [] {
             Answer({kResultYes});
             Choose(Add<APermElem>(30, 30), "Change Dimension ...");
         },
         "8", "4", [] { return First()->GetInputPlaneWidth(0); }, 4, 8},
        {"PE-Dimension", [] { Choose(Add<ALogicElem>(30, 30), "Modify ..."); }, "0", "4 Tab 1",
         PeDimensionX, 4, 0, false},
        {"Pattern-Dimension", [] { Choose(Add<ARuleElem>(30, 30), "Modify ..."); }, "0", "1 Tab 1",
         PatternWidth, 1, -1, false},
        {"New Architecture", [] { MenuEntry("File", "New"); }, "8", "5",
         [] {
             int width = 0, height = 0;
             AElement::GetDefaultPlaneSize(width, height);
             return width;
         },
         5, 8},
        {"Add Clock",
         [] {
             Main()->GetClocksWindow()->Show();
             Flush();
             ClickButton(Main()->GetClocksWindow()->GetShell(), " Add ");
         },
         "1", "5",
         [] {
             // The clocks window's OK takes its working copy.
             Press(testgui::ButtonLabelled(Main()->GetClocksWindow()->GetShell(), "OK"));
             Flush();
             return GetClocks().GetCount() == 2 ? static_cast<int>(GetClocks().GetT(1)) : 0;
         },
         5, 1},
        {"Modify Clock",
         [] {
             Main()->GetClocksWindow()->Show();
             Flush();
             XmListSelectPos(Main()->GetClocksWindow()->GetList(), 1, True);
             ClickButton(Main()->GetClocksWindow()->GetShell(), " Modify ");
         },
         "100", "3",
         [] {
             Press(testgui::ButtonLabelled(Main()->GetClocksWindow()->GetShell(), "OK"));
             Flush();
             return static_cast<int>(GetClocks().GetT(0));
         },
         3, 100},
        {"Add XY-Plane",
         [] {
             APlaneModifyWindow* window = PlaneWindow(1);
             ClickButton(window->GetShell(), " Add XY-Plane ");
         },
         "3", "1", MarkedPlane, 2, 1},
        {"Delete XY-Plane",
         [] {
             APlaneModifyWindow* window = PlaneWindow(0);
             ClickButton(window->GetShell(), " Del XY-Plane ");
         },
         "2", "0", MarkedPlane, -1, 0},
        {"Default Times", [] { MenuEntry("Options", "Default Times"); }, "0", "5",
         [] { return static_cast<int>(GetDefaultTime(kMask)); }, 5, 0},
        {"Startup - Options", [] { MenuEntry("Options", "Startup"); }, "16", "3",
         [] {
             int width = 0, height = 0;
             GetStartupDimension(width, height);
             return width;
         },
         3, 16},
    };
}

class NumberDialogs : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
        if (Main() == nullptr) GTEST_SKIP() << "no X server";
        if (!wm.StartFor(GetParam())) GTEST_SKIP() << wm.Error();
        Clean();
    }
    void TearDown() override {
        Clean();
        wm.Stop();
    }
    static void Clean() {
        Flush();
        for (int i = 0; i < Main()->GetElements().GetCount(); i++)
            Main()->GetElements()[i]->CloseModifyWindow();
        Main()->GetClocksWindow()->Hide();
        testgui::CleanMainWindow();
        ResetSettings();
        AElement::SetDefaultPlaneSize(8, 8);
        Flush();
    }

    // The dialog of the case, opened; null (with a failure) when it did not come.
    static Widget Open(const NumberDialogCase& c) {
        c.open();
        Widget shell = nullptr;
        EXPECT_TRUE(
            testgui::RunUntil([&] { return (shell = DialogTitled(c.title)) != nullptr; }, 5000));
        return shell;
    }

    e2e::WindowManager wm;
};

INSTANTIATE_TEST_SUITE_P(On, NumberDialogs, ::testing::Values(Desktop::kBare, Desktop::kMwm),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                             return e2e::DesktopName(info.param);
                         });

TEST_P(NumberDialogs, TheFirstDigitTypedReplacesTheValueShown) {
    for (const NumberDialogCase& c : Cases()) {
        SCOPED_TRACE(c.title);
        Clean();
        Widget shell = Open(c);
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(TextOf(XtNameToWidget(shell, "*Integer_Text")), c.shown);
        ASSERT_TRUE(testgui::RealKeys(shell, (std::string(c.typed) + " Return").c_str()));
        EXPECT_TRUE(testgui::RunUntil([&] { return DialogTitled(c.title) == nullptr; }, 5000));
        EXPECT_EQ(c.stored(), c.typedValue);
    }
}

TEST_P(NumberDialogs, TheFieldsOwnCorrectionIsTakenOnlyByTheSecondOk) {
    for (const NumberDialogCase& c : Cases()) {
        if (!c.shownValid) continue;
        SCOPED_TRACE(c.title);
        Clean();
        Widget shell = Open(c);
        ASSERT_NE(shell, nullptr);
        // Emptied and left with Tab: the bell, and the field shows its first value again.
        testgui::ResetBells();
        ASSERT_TRUE(testgui::RealKeys(shell, "End BackSpace BackSpace BackSpace Tab"));
        EXPECT_EQ(testgui::BellCount(), 1);
        ClickButton(shell, "OK");
        ASSERT_EQ(DialogTitled(c.title), shell);
        EXPECT_EQ(testgui::BellCount(), 2);
        ClickButton(shell, "OK");
        EXPECT_TRUE(testgui::RunUntil([&] { return DialogTitled(c.title) == nullptr; }, 5000));
        EXPECT_EQ(c.stored(), c.shownValue);
    }
}

// A click into a field places the caret as before: the digit typed goes where the caret is.
TEST_P(NumberDialogs, AClickIntoTheFieldPlacesTheCaret) {
    Choose(Add<ASplitElem>(30, 30), "1:n");
    Widget shell = nullptr;
    ASSERT_TRUE(
        testgui::RunUntil([&] { return (shell = DialogTitled("Set Outputs")) != nullptr; }, 5000));
    Widget text = XtNameToWidget(shell, "*Integer_Text");
    FocusWindow(shell);
    // Right of the digit shown.
    ASSERT_TRUE(RealButtonAt(text, text->core.width - 4, text->core.height / 2, 1));
    ASSERT_TRUE(testgui::RealKeys(shell, "3"));
    EXPECT_EQ(TextOf(text), "23");
    ASSERT_TRUE(testgui::RealKeys(shell, "Return"));
    EXPECT_EQ(First()->GetOutputCount(), 23);
}

// The permutation editor's "Perm - Matrix" dialog: a shift beyond its range, Tab, and OK with the
// mouse makes no connection; the second OK makes them with the shift the field shows (0).
TEST_P(NumberDialogs, AMatrixShiftCorrectedOnTabIsNotAppliedByTheFirstOk) {
    APermElem* perm = Add<APermElem>(30, 30);
    perm->OpenModifyWindow();
    Flush();
    auto* window = dynamic_cast<APermModifyWindow*>(perm->GetModifyWindow());
    ASSERT_NE(window, nullptr);
    ClickButton(window->GetShell(), " Matrix ");
    Widget shell = window->GetMatrixShell();
    ASSERT_TRUE(testgui::RunUntil([&] { return testgui::IsShown(shell); }, 5000));
    FocusWindow(shell);
    ASSERT_TRUE(RealClick(ReadIntGetText(window->GetHorizontalShiftField())));
    ASSERT_TRUE(testgui::RealKeys(shell, "End BackSpace 1 5 0"));
    EXPECT_EQ(TextOf(window->GetHorizontalShiftField()), "150");
    testgui::ResetBells();
    ASSERT_TRUE(testgui::RealKeys(shell, "Tab"));
    EXPECT_EQ(TextOf(window->GetHorizontalShiftField()), "0");
    EXPECT_EQ(testgui::BellCount(), 1);
    const auto targets = [&] {
        int count = 0;
        for (int x = 0; x < 8; x++) {
            for (int y = 0; y < 8; y++)
                count += window->GetWorkingCopy().GetTargetCount(x, y);
        }
        return count;
    };
    ClickButton(shell, "OK");
    EXPECT_EQ(targets(), 0);
    EXPECT_TRUE(testgui::IsShown(shell));
    EXPECT_EQ(testgui::BellCount(), 2);
    ClickButton(shell, "OK");
    EXPECT_EQ(targets(), 64);
    EXPECT_FALSE(testgui::IsShown(shell));
}

// A TIME read from a file above what the dialog can show: OK and Return on it as shown keep it;
// a value typed is taken.
TEST_P(NumberDialogs, SetTimeKeepsATimeAboveItsMaximumUnlessOneIsTyped) {
    AMaskElem* mask = Add<AMaskElem>(30, 30);
    // The second is beyond what the dialog's int carries.
    for (const uint32_t stored : {5000000u, 4000000000u})
        for (const char* keys : {"Return", "Tab", "5 Return"}) {
            SCOPED_TRACE(std::string(keys) + " on " + std::to_string(stored));
            mask->SetTime(stored);
            Main()->ClearModified();
            mask->ClearModified();
            Choose(mask, "Set Time ...");
            Widget shell = nullptr;
            ASSERT_TRUE(testgui::RunUntil(
                [&] { return (shell = DialogTitled("Set Time")) != nullptr; }, 5000));
            EXPECT_EQ(TextOf(XtNameToWidget(shell, "*Integer_Text")), "999999");
            ASSERT_TRUE(testgui::RealKeys(shell, keys));
            if (DialogTitled("Set Time") != nullptr) ClickButton(shell, "OK");
            EXPECT_TRUE(
                testgui::RunUntil([&] { return DialogTitled("Set Time") == nullptr; }, 5000));
            const bool typed = keys[0] == '5';
            EXPECT_EQ(mask->GetTime(), typed ? 5u : stored);
            EXPECT_EQ(mask->IsModified() != 0, typed);
        }
}

} // namespace
