// The clock table and the simulation settings are saved with the main architecture, and the
// library stores its elements' clock numbers: every real change to them, made with real input
// through the clocks window and the simulation box, marks the window that stores it modified, so
// that quitting, New and Open ask before it is lost. What changes only the running state (a run,
// Reset, opening and closing the windows) and OK with nothing changed leave the flags as they
// were.

// gtest comes first: the X headers define None, which gtest uses as a name.
#include <gtest/gtest.h>

#include <Xm/List.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "model/data/ClockList.h"
#include "model/elements/AMaskElem.h"
#include "shell/ClocksWindow.h"
#include "shell/LibraryWindow.h"
#include "shell/MainWindow.h"
#include "shell/SimulationBoxWindow.h"
#include "tests/support/program/WindowManager.h"
#include "toolkit/ReadInt.h"

namespace {

using testgui::RealClick;
using testgui::RealKeys;
using testgui::RealTypeInto;

MainWindow& Main() {
    return *Shell().main;
}
ClocksWindow& ClocksOf() {
    return *Main().GetClocksWindow();
}
SimulationBoxWindow& Box() {
    return *Main().GetSimulationBox();
}
Widget ClocksButton(const char* label) {
    return testgui::ButtonLabelled(ClocksOf().GetShell(), label);
}

bool ShowClocks() {
    ClocksOf().Show();
    if (!testgui::RunUntil([] { return testgui::IsShown(ClocksOf().GetShell()); }, 5000))
        return false;
    GiveFocus(ClocksOf().GetShell());
    return true;
}
bool ShowBox() {
    Box().Show();
    if (!testgui::RunUntil([] { return testgui::IsShown(Box().GetRunButton()); }, 5000))
        return false;
    GiveFocus(Box().GetShell());
    return true;
}

// The open "Add Clock" or "Modify Clock" dialog answered at the keyboard and with the mouse:
// the values typed (null: as shown) and OK clicked.
bool AnswerNumbers(const char* first, const char* second) {
    if (!testgui::RunUntil([] { return !FindAll(ClocksOf().GetShell(), "Modify").empty(); }, 5000))
        return false;
    Widget dialog = FindAll(ClocksOf().GetShell(), "Modify")[0];
    if (!testgui::RunUntil([&] { return testgui::IsShown(dialog); }, 5000)) return false;
    GiveFocus(dialog);
    std::vector<Widget> fields = FindAll(dialog, "ReadInt");
    if (fields.size() != 2) return false;
    if (first != nullptr && !RealTypeInto(fields[0], first)) return false;
    if (second != nullptr && !RealTypeInto(fields[1], second)) return false;
    if (!RealClick(testgui::ButtonLabelled(dialog, "OK"))) return false;
    return testgui::RunUntil([] { return FindAll(ClocksOf().GetShell(), "Modify").empty(); }, 5000);
}

// Selects the clock at the 1-based position of the clocks window's list with a click.
bool SelectClock(int position) {
    Widget list = ClocksOf().GetList();
    Dimension itemHeight = 0;
    Dimension highlight = 0, shadow = 0, marginHeight = 0;
    XtVaGetValues(list, XmNhighlightThickness, &highlight, XmNshadowThickness, &shadow,
                  XmNlistMarginHeight, &marginHeight, nullptr);
    Dimension height = 0;
    XtVaGetValues(list, XmNheight, &height, nullptr);
    const int top = highlight + shadow + marginHeight;
    // Three items are visible: each takes a third of the inside.
    itemHeight = static_cast<Dimension>((height - 2 * top) / 3);
    if (!testgui::RealClickAt(list, 10, top + itemHeight * (position - 1) + itemHeight / 2))
        return false;
    return XmListPosSelected(list, position);
}

bool ClickClocks(const char* label) {
    return RealClick(ClocksButton(label));
}

bool ChooseClock(int index) {
    return ChooseClockItem(Box(), index);
}

// The clocks window's " Add " answered with period 50 and offset 5, then the button clicked.
bool AddClockThen(const char* button) {
    return ShowClocks() && ClickClocks(" Add ") && AnswerNumbers("50", "5") && ClickClocks(button);
}
// The clock at the position deleted in the clocks window, the question answered Yes.
bool DeleteClock(int position) {
    Answer({kResultYes});
    return ShowClocks() && SelectClock(position) && ClickClocks(" Del ");
}

Widget ClocksField() {
    return Box().GetClocksField();
}
Widget TimeField() {
    return Box().GetTimeField();
}
// The number typed into the box's field, which Tab then leaves.
bool TypeIntoBox(Widget (*field)(), const char* number) {
    return ShowBox() && RealTypeInto(field(), number) && RealKeys(Box().GetShell(), "Tab");
}
// The up arrow of the box's field clicked.
bool StepInBox(Widget (*field)()) {
    return ShowBox() && RealClick(Find(field(), "ReadInt_arrow_up"));
}

struct FlagCase {
    const char* what;
    // The state before: clocks beyond the default one, the library element's clock (0: none),
    // the simulation mode.
    std::vector<SimTime> extraPeriods;
    int libraryClock;
    int mode;
    std::function<bool()> act; // false when the input could not be given
    bool mainModified;
    bool libraryModified;
};

const FlagCase kCases[] = {
    // Changes to the clock table.
    {"Add, OK", {}, 0, kModeClocks, [] { return AddClockThen("OK"); }, true, false},
    {"Modify, Apply",
     {},
     0,
     kModeClocks,
     [] {
         return ShowClocks() && SelectClock(1) && ClickClocks(" Modify ") &&
                AnswerNumbers("200", nullptr) && ClickClocks("Apply");
     },
     true,
     false},
    {"Del", {200}, 0, kModeClocks, [] { return DeleteClock(2); }, true, false},
    {"Del renumbering the library",
     {200},
     2,
     kModeClocks,
     [] { return DeleteClock(1); },
     true,
     true},
    {"Del the library does not use",
     {200},
     1,
     kModeClocks,
     [] { return DeleteClock(2); },
     true,
     false},
    // Changes to the simulation settings.
    {"mode",
     {},
     0,
     kModeClocks,
     [] { return ShowBox() && RealClick(Box().GetTimeToggle()); },
     true,
     false},
    {"chosen clock",
     {200},
     0,
     kModeClocks,
     [] { return ShowBox() && ChooseClock(1); },
     true,
     false},
    {"count typed", {}, 0, kModeClocks, [] { return TypeIntoBox(ClocksField, "5"); }, true, false},
    {"count stepped", {}, 0, kModeClocks, [] { return StepInBox(ClocksField); }, true, false},
    {"time typed", {}, 0, kModeManual, [] { return TypeIntoBox(TimeField, "15"); }, true, false},
    {"time stepped", {}, 0, kModeManual, [] { return StepInBox(TimeField); }, true, false},
    // Nothing stored changes.
    {"clocks window opened and OK",
     {},
     0,
     kModeClocks,
     [] { return ShowClocks() && ClickClocks("OK"); },
     false,
     false},
    {"Add, then Cancel", {}, 0, kModeClocks, [] { return AddClockThen("Cancel"); }, false, false},
    {"Modify to the same clock, OK",
     {},
     0,
     kModeClocks,
     [] {
         return ShowClocks() && SelectClock(1) && ClickClocks(" Modify ") &&
                AnswerNumbers(nullptr, nullptr) && ClickClocks("OK");
     },
     false,
     false},
    {"clocks window closed",
     {},
     0,
     kModeClocks,
     [] {
         if (!ShowClocks()) return false;
         SendDeleteWindow(ClocksOf().GetShell());
         return true;
     },
     false,
     false},
    {"mode toggle clicked again",
     {},
     0,
     kModeManual,
     [] { return ShowBox() && RealClick(Box().GetTimeToggle()); },
     false,
     false},
    {"the chosen clock again",
     {200},
     0,
     kModeClocks,
     [] { return ShowBox() && ChooseClock(0); },
     false,
     false},
    {"count typed as it was",
     {},
     0,
     kModeClocks,
     [] { return TypeIntoBox(ClocksField, "1"); },
     false,
     false},
    {"Run",
     {},
     0,
     kModeClocks,
     [] { return ShowBox() && RealClick(Box().GetRunButton()); },
     false,
     false},
    {"Run, then Reset",
     {},
     0,
     kModeManual,
     [] {
         return ShowBox() && RealClick(Box().GetRunButton()) &&
                testgui::RunUntil([] { return Main().GetSimulationTime() == 1u; }) &&
                RealClick(Box().GetResetButton());
     },
     false,
     false},
    {"box closed",
     {},
     0,
     kModeClocks,
     [] { return ShowBox() && RealClick(Box().GetCloseButton()); },
     false,
     false},
};

class SettingsModified : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
        if (Shell().main == nullptr) GTEST_SKIP() << "no X server";
    }
};

TEST_F(SettingsModified, EveryRealChangeMarksTheWindowThatStoresIt) {
    for (const FlagCase& c : kCases) {
        SCOPED_TRACE(c.what);
        MainWindow* main = testgui::CleanMainWindow();
        ASSERT_NE(main, nullptr);
        ASSERT_EQ(main->New(16, 16, 0), 1);
        LibraryWindow* library = main->GetLibraryWindow();
        library->Clear();
        for (SimTime period : c.extraPeriods)
            AddClock(period, 0);
        Box().RebuildClockMenu();
        AMaskElem* stored = nullptr;
        if (c.libraryClock != 0) {
            stored = new AMaskElem(library, 10, 10);
            stored->CreateData();
            stored->SetClock(c.libraryClock);
            library->GetElements().Add(stored);
        }
        main->GetSimulationMode() = c.mode;
        Box().UpdateDisplay();
        main->ClearModified();
        library->ClearModified();
        Flush();

        EXPECT_TRUE(c.act());
        Flush();
        EXPECT_EQ(main->IsModified(), c.mainModified ? 1 : 0);
        EXPECT_EQ(library->IsModified(), c.libraryModified ? 1 : 0);
        if (stored != nullptr && c.libraryModified) {
            EXPECT_EQ(stored->GetClock(), 1);
        }

        ClocksOf().Hide();
        if (main->GetSimulationBoxShown()) Box().Hide();
        Flush();
        main->ClearModified();
        library->ClearModified();
        library->Clear();
    }
    ResetClocks();
    Box().RebuildClockMenu();
}

// A number typed into the box and the main window clicked, where Ctrl-Q would be typed next: the
// number is the box's setting, and the main window asks before it is lost. Under mwm the click
// takes the focus from the box; on the bare server nobody moves the focus, so there Tab leaves
// the field.
class SettingsModifiedOnDesktop : public ::testing::TestWithParam<e2e::Desktop> {
protected:
    void SetUp() override {
        if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "no xdotool";
        if (Shell().main == nullptr) GTEST_SKIP() << "no X server";
        if (!wm.StartFor(GetParam())) GTEST_SKIP() << wm.Error();
    }
    void TearDown() override {
        Flush();
        wm.Stop();
    }
    e2e::WindowManager wm;
};

INSTANTIATE_TEST_SUITE_P(On, SettingsModifiedOnDesktop,
                         ::testing::Values(e2e::Desktop::kBare, e2e::Desktop::kMwm),
                         [](const ::testing::TestParamInfo<e2e::Desktop>& info) {
                             return e2e::DesktopName(info.param);
                         });

TEST_P(SettingsModifiedOnDesktop, ANumberTypedIsTakenWhenTheMainWindowIsClicked) {
    MainWindow* main = testgui::CleanMainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->New(16, 16, 0), 1);
    ASSERT_TRUE(ShowBox());
    main->ClearModified();
    // The window manager places the box before a click can find its field.
    testgui::RunFor(500);
    ASSERT_TRUE(RealTypeInto(Box().GetClocksField(), "7"));
    if (GetParam() == e2e::Desktop::kBare) {
        ASSERT_TRUE(RealKeys(Box().GetShell(), "Tab"));
    }
    ASSERT_TRUE(testgui::RealClickAt(main->GetCadArea(), 20, 20));
    testgui::RunUntil([&] { return main->IsModified() != 0; }, 2000);
    EXPECT_EQ(main->GetClockPeriods(), 7);
    EXPECT_EQ(main->IsModified(), 1);
    Box().Hide();
    Flush();
    main->ClearModified();
}

} // namespace
