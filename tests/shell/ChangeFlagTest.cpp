// Every change to what an architecture file stores marks the window that stores it, on every
// path the user has, so that quitting, New and Open ask before it is lost; an OK, Apply or drag
// that changes nothing, a Cancel, a run, a Reset and opening a window leave the flag as it was.
// The real windows with their menus, buttons and dialogs; drags with the real pointer (xdotool).

// gtest before the X headers, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <Xm/ToggleB.h>
#include <Xm/ToggleBG.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ElementMenuFixture.h"
#include "model/data/Connection.h"
#include "model/elements/AMacroInputElem.h"
#include "model/elements/PinCode.h"
#include "shell/AMacroElem.h"
#include "shell/DragContext.h"
#include "shell/SimulationBoxWindow.h"

namespace {

class ChangeFlag : public ElementPopupMenuTest {
protected:
    void SetUp() override {
        ElementPopupMenuTest::SetUp();
        if (main == nullptr) return;
        main->SetGridOptions(1, kDefaultGridStep, kDefaultGridStep, 1);
        int x2 = 0, y2 = 0;
        main->GetVisibleRect(left, top, x2, y2);
        // On the grid, so that a drop that snaps to it can put an element back where it was.
        left = (left / kDefaultGridStep + 2) * kDefaultGridStep;
        top = (top / kDefaultGridStep + 2) * kDefaultGridStep;
        XRaiseWindow(XtDisplay(main->GetShell()), XtWindow(main->GetShell()));
    }
    void TearDown() override {
        if (main == nullptr) return;
        main->SetGridOptions(1, kDefaultGridStep, kDefaultGridStep, 1);
        nextAnswer = kResultNo;
        ElementPopupMenuTest::TearDown();
    }

    // What the case made is settled: nothing is marked.
    void Unmodified() {
        Flush();
        main->ClearModified();
        ASSERT_FALSE(main->IsModified());
    }

    // The window's menu-bar entry of that name (its label without the dots).
    static Widget MenuEntry(ArchitectureWindow& window, const char* name) {
        // The shell's own children come before its popups (dialogs, macro windows).
        return testgui::Find(window.GetShell(), name);
    }
    static void Toggle(Widget toggle) {
        ASSERT_NE(toggle, nullptr);
        if (XmIsToggleButtonGadget(toggle)) {
            XmToggleButtonGadgetSetState(toggle, !XmToggleButtonGadgetGetState(toggle), True);
        } else {
            XmToggleButtonSetState(toggle, !XmToggleButtonGetState(toggle), True);
        }
        Flush();
    }
    // "Working Area..." of the window's Options menu, the grid's x typed and the button pressed;
    // a dialog left open is cancelled.
    static void WorkingArea(ArchitectureWindow& window, const char* x, const char* button) {
        Widget entry = MenuEntry(window, "Working Area");
        ASSERT_NE(entry, nullptr);
        Click(entry);
        WorkingAreaOptionsDialog* dialog = window.GetWorkingAreaOptionsDialog();
        ASSERT_NE(dialog, nullptr);
        XmTextFieldSetString(ReadIntGetText(dialog->GetXField()), const_cast<char*>(x));
        Click(Button(dialog->GetShell(), button));
        if (window.GetWorkingAreaOptionsDialog() != nullptr) {
            Click(Button(window.GetWorkingAreaOptionsDialog()->GetShell(), "Cancel"));
        }
        Flush();
    }
    // "Change Dimension ..." with the x typed, the warning answered.
    void ChangeDimension(AElement* element, const char* x, MessageResult answer) {
        nextAnswer = answer;
        Choose(element, "Change Dimension ...");
        ASSERT_NE(NumberDialog(), nullptr);
        Answer(NumberDialog(), x);
        nextAnswer = kResultNo;
    }
    // "1:n" or "n:1" answered with the count.
    void Ports(AElement* element, const char* count) {
        Choose(element, element->GetType() == kSplit ? "1:n" : "n:1");
        ASSERT_NE(NumberDialog(), nullptr);
        Answer(NumberDialog(), count);
    }

    // With the flag cleared, the element's entry chosen and its number dialog answered with the
    // value typed (null: OK on the value shown).
    void SetNumber(AElement* element, const char* entry, const char* typed) {
        Unmodified();
        Choose(element, entry);
        if (typed != nullptr) {
            Answer(NumberDialog(), typed);
        } else {
            Click(Button(NumberDialog(), "OK"));
        }
    }
    // A MASK element's "Set Name ..." with the name typed (null: OK on the name shown).
    void SetName(const char* name) {
        AElement* mask = Add<AMaskElem>(left, top);
        Unmodified();
        Choose(mask, "Set Name ...");
        auto* dialog = dynamic_cast<SetNameDialog*>(mask->GetSetNameDialog());
        ASSERT_NE(dialog, nullptr);
        if (name != nullptr) XmTextFieldSetString(dialog->GetNameField(), const_cast<char*>(name));
        Click(Button(dialog->GetShell(), "OK"));
    }
    // A MASK element's modify window, its buttons pressed in turn.
    void ModifyMask(std::initializer_list<const char*> buttons) {
        AElement* mask = Add<AMaskElem>(left, top);
        Unmodified();
        Choose(mask, "Modify ...");
        Widget shell = static_cast<AElementModifyWindow*>(mask->GetModifyWindow())->GetShell();
        for (const char* button : buttons)
            Click(Button(shell, button));
    }
    // Two MASK elements side by side, the first's output wired to the second's input; returns
    // the second.
    AElement* WiredMasks() {
        AElement* from = Add<AMaskElem>(left, top);
        AElement* to = Add<AMaskElem>(left + 150, top);
        main->GetConnections().Add(new Connection(main, from, 3, to, 2, 1));
        return to;
    }
    // The end of the wire between two MASK elements dragged from its pin by (dx, dy).
    void DragWireEnd(int dx, int dy) {
        int tx = 0, ty = 0;
        PinPoint(WiredMasks(), InputPinCode(0), tx, ty);
        Unmodified();
        Drag(tx, ty, tx + dx, ty + dy);
    }

    AMacroElem* PlaceMacro(int x, int y) {
        auto* macro = new AMacroElem(main, x, y);
        macro->SetOwner(main);
        main->GetElements().Add(macro);
        return macro;
    }
    // The macro's next input, added as a port dropped from its palette is, in its open window.
    AMacroInputElem* OpenWithInput(AMacroElem* macro) {
        Click(Entry(macro, "Modify ..."));
        auto* port = new AMacroInputElem(macro, 60, 60);
        port->SetNumber(0);
        port->SetOutputPlaneSize(0, 16, 16);
        EXPECT_TRUE(macro->AddMacroInput(port));
        port->SetOwner(macro);
        macro->GetElements().Add(port);
        return port;
    }

    // A point of the element's icon on the pin (a pin code), in working-area pixels.
    static void PinPoint(AElement* element, int pin, int& x, int& y) {
        for (int dy = 0; dy < element->GetHeight(); dy++) {
            for (int dx = 0; dx < element->GetWidth(); dx++) {
                if (element->PinAt(dx, dy) == pin) {
                    x = element->GetX() + dx;
                    y = element->GetY() + dy;
                    return;
                }
            }
        }
        ADD_FAILURE() << "no pin " << pin;
    }
    // The pointer's button 1 pressed at one point of the main working area, moved to another and
    // let go there, as a hand does it; returns once the drag is over.
    void Drag(int fromX, int fromY, int toX, int toY) {
        Widget area = main->GetCadArea();
        Position x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        XtTranslateCoords(area, static_cast<Position>(fromX), static_cast<Position>(fromY), &x1,
                          &y1);
        XtTranslateCoords(area, static_cast<Position>(toX), static_cast<Position>(toY), &x2, &y2);
        const std::string command =
            "xdotool mousemove " + std::to_string(x1) + " " + std::to_string(y1) +
            " sleep 0.2 mousedown 1 sleep 0.2 mousemove " + std::to_string((x1 + x2) / 2 + 1) +
            " " + std::to_string((y1 + y2) / 2 + 1) + " sleep 0.2 mousemove " + std::to_string(x2) +
            " " + std::to_string(y2) + " sleep 0.3 mouseup 1 > /dev/null 2>&1 &";
        ASSERT_EQ(std::system(command.c_str()), 0);
        ASSERT_TRUE(testgui::RunUntil([] { return GetDragContext() != nullptr; }, 5000));
        ASSERT_TRUE(testgui::RunUntil([] { return GetDragContext() == nullptr; }, 8000));
        Flush();
    }

    int left = 0; // a point of the visible working area on the grid
    int top = 0;
};

struct ChangeCase {
    const char* what;
    bool marks;
    std::function<void()> change; // makes what it needs, Unmodified(), then the change
};

TEST_F(ChangeFlag, EveryChangeOfWhatTheFileStoresMarksAndNothingElse) {
    const std::vector<ChangeCase> cases = {
        // The working-area options, in the main window and in a macro window.
        {"View > Grid", true,
         [&] {
             Unmodified();
             Toggle(main->GetCommandMenuToggle(kCommandGrid));
         }},
        {"Working Area OK with a new step", true,
         [&] {
             Unmodified();
             WorkingArea(*main, "20", "OK");
         }},
        {"Working Area Apply with a new step", true,
         [&] {
             Unmodified();
             WorkingArea(*main, "20", "Apply");
         }},
        {"Working Area OK with nothing changed", false,
         [&] {
             Unmodified();
             WorkingArea(*main, "15", "OK");
         }},
        {"Working Area Cancel", false,
         [&] {
             Unmodified();
             WorkingArea(*main, "20", "Cancel");
         }},
        {"macro window Grid", true,
         [&] {
             AMacroElem* macro = PlaceMacro(left, top);
             Click(Entry(macro, "Modify ..."));
             Unmodified();
             Toggle(macro->GetCommandMenuToggle(kCommandGrid));
         }},
        {"macro window Working Area OK", true,
         [&] {
             AMacroElem* macro = PlaceMacro(left, top);
             Click(Entry(macro, "Modify ..."));
             Unmodified();
             WorkingArea(*macro, "30", "OK");
         }},
        // Change Dimension: planes, wires and data.
        {"Change Dimension, Yes", true,
         [&] {
             AElement* mask = Add<AMaskElem>(left, top);
             Unmodified();
             ChangeDimension(mask, "8", kResultYes);
         }},
        {"Change Dimension, Yes to the same size on a wired element", true,
         [&] {
             AElement* to = WiredMasks();
             Unmodified();
             ChangeDimension(to, "16", kResultYes);
         }},
        {"Change Dimension, No", false,
         [&] {
             AElement* mask = Add<AMaskElem>(left, top);
             Unmodified();
             ChangeDimension(mask, "8", kResultNo);
         }},
        {"PERM's dimension dialog, Yes", true,
         [&] {
             AElement* perm = Add<APermElem>(left, top);
             Unmodified();
             nextAnswer = kResultYes;
             Choose(perm, "Change Dimension ...");
             std::vector<Widget> dialogs =
                 testgui::PopupsNamed(main->GetShell(), "Change Dimension - Perm");
             ASSERT_EQ(dialogs.size(), 1u);
             XmTextFieldSetString(XtNameToWidget(dialogs[0], "*Integer_Text"),
                                  const_cast<char*>("8"));
             Click(Button(dialogs[0], "OK"));
             nextAnswer = kResultNo;
         }},
        {"a macro port's Change Dimension, Yes", true,
         [&] {
             AMacroInputElem* port = OpenWithInput(PlaceMacro(left, top));
             Unmodified();
             ChangeDimension(port, "8", kResultYes);
         }},
        // Load replaces the whole element.
        {"Load ... of an element", true,
         [&] {
             AMaskElem* source = Add<AMaskElem>(left + 300, top);
             source->GetData().GetMask().UnsetAll();
             Choose(source, "Save ...");
             FileOk("cleared.mask");
             AElement* mask = Add<AMaskElem>(left, top);
             Unmodified();
             Choose(mask, "Load ...");
             FileOk("cleared.mask");
         }},
        {"Load ... of a macro", true,
         [&] {
             AMacroElem* source = PlaceMacro(left + 300, top);
             OpenWithInput(source);
             Choose(source, "Save ...");
             FileOk("one-input.macro");
             AMacroElem* macro = PlaceMacro(left, top);
             Unmodified();
             Choose(macro, "Load ...");
             FileOk("one-input.macro");
         }},
        // The pin counts.
        {"1:n with a new count", true,
         [&] {
             AElement* split = Add<ASplitElem>(left, top);
             Unmodified();
             Ports(split, "3");
         }},
        {"1:n with the count unchanged", false,
         [&] {
             AElement* split = Add<ASplitElem>(left, top);
             Unmodified();
             Ports(split, "2");
         }},
        {"n:1 with the count unchanged", false,
         [&] {
             AElement* join = Add<AJoinElem>(left, top);
             Unmodified();
             Ports(join, "2");
         }},
        {"n:1 refused by a neighbour below", false,
         [&] {
             AElement* join = Add<AJoinElem>(left, top);
             Add<AMaskElem>(left, top + 90);
             Unmodified();
             Ports(join, "9");
         }},
        // Time, clock, name and comment.
        {"Set Time with a new time", true,
         [&] { SetNumber(Add<AMaskElem>(left, top), "Set Time ...", "7"); }},
        {"Set Time OK on the time shown", false,
         [&] { SetNumber(Add<AMaskElem>(left, top), "Set Time ...", nullptr); }},
        {"Set Clock with a new clock", true,
         [&] {
             AddClock(10, 0);
             SetNumber(Add<ASSeedElem>(left, top), "Set Clock ...", "1");
         }},
        {"Set Clock OK on the clock shown", false,
         [&] {
             AddClock(10, 0);
             SetNumber(Add<ASSeedElem>(left, top), "Set Clock ...", nullptr);
         }},
        {"Set Name with a new name", true, [&] { SetName("edge"); }},
        {"Set Name OK on the name shown", false, [&] { SetName(nullptr); }},
        // A modify window.
        {"Modify OK after an edit", true,
         [&] {
             ModifyMask({" Unset All ", "OK"});
         }},
        {"Modify Apply with nothing changed", false,
         [&] {
             ModifyMask({"Apply", "Cancel"});
         }},
        {"Modify Cancel after an edit", false,
         [&] {
             ModifyMask({" Unset All ", "Cancel"});
         }},
        // Delete, and what changes only the running state.
        {"Edit > Delete", true,
         [&] {
             AElement* mask = Add<AMaskElem>(left, top);
             main->GetSelection().Add(mask);
             Unmodified();
             Widget entry = MenuEntry(*main, "Delete");
             ASSERT_NE(entry, nullptr);
             Click(entry);
         }},
        {"Show Data", false,
         [&] {
             AElement* mask = Add<AMaskElem>(left, top);
             Unmodified();
             Choose(mask, "Show Data ...");
             mask->CloseShowDataWindow(0);
         }},
        {"windows opened and closed", false,
         [&] {
             AMacroElem* macro = PlaceMacro(left, top);
             AElement* mask = Add<AMaskElem>(left + 150, top);
             Unmodified();
             Toggle(main->GetCommandMenuToggle(kCommandOverview));
             Toggle(main->GetCommandMenuToggle(kCommandOverview));
             Click(Entry(macro, "Modify ..."));
             Click(MenuEntry(*macro, "Close"));
             Choose(mask, "Modify ...");
             mask->CloseModifyWindow();
         }},
        {"an INPUT window's OK after a run, with no edit", false,
         [&] {
             Add<AInputElem>(left, top);
             // The mode is stored in the file: chosen before the flag is cleared.
             SimulationBoxWindow* box = main->GetSimulationBox();
             XmToggleButtonSetState(box->GetTimeToggle(), True, True);
             Unmodified();
             box->Run();
             AElement* input = main->GetElements()[0];
             Choose(input, "Modify ...");
             ASSERT_NE(input->GetModifyWindow(), nullptr);
             Click(Button(static_cast<AElementModifyWindow*>(input->GetModifyWindow())->GetShell(),
                          "OK"));
         }},
        {"Run and Reset", false,
         [&] {
             Add<AMaskElem>(left, top);
             Add<AInputElem>(left + 150, top);
             SimulationBoxWindow* box = main->GetSimulationBox();
             XmToggleButtonSetState(box->GetTimeToggle(), True, True);
             Unmodified();
             box->Run();
             box->ResetOrBreak();
         }},
        // Drags with the pointer: where they end elsewhere, they mark.
        {"an element moved", true,
         [&] {
             Add<AMaskElem>(left, top);
             Unmodified();
             Drag(left + 20, top + 10, left + 20 + 90, top + 10 + 90);
         }},
        {"an element pressed with 2 pixels of jitter", false,
         [&] {
             Add<AMaskElem>(left, top);
             Unmodified();
             Drag(left + 20, top + 10, left + 22, top + 12);
         }},
        {"an element moved onto another: refused and put back", false,
         [&] {
             Add<AMaskElem>(left, top);
             Add<AMaskElem>(left + 150, top);
             Unmodified();
             Drag(left + 20, top + 10, left + 150 + 20, top + 10);
         }},
        {"a wire drawn", true,
         [&] {
             AElement* from = Add<AMaskElem>(left, top);
             AElement* to = Add<AMaskElem>(left + 150, top);
             int fx = 0, fy = 0, tx = 0, ty = 0;
             PinPoint(from, OutputPinCode(0), fx, fy);
             PinPoint(to, InputPinCode(0), tx, ty);
             Unmodified();
             Drag(fx, fy, tx, ty);
             EXPECT_EQ(main->GetConnections().GetCount(), 1);
         }},
        {"a wire end pulled off", true,
         [&] {
             DragWireEnd(0, 120);
             EXPECT_EQ(main->GetConnections().GetCount(), 0);
         }},
        {"a wire end put back on its pin", false,
         [&] {
             DragWireEnd(1, 1);
             EXPECT_EQ(main->GetConnections().GetCount(), 1);
         }},
        {"a new wire dropped on the empty area", false,
         [&] {
             AElement* from = Add<AMaskElem>(left, top);
             int fx = 0, fy = 0;
             PinPoint(from, OutputPinCode(0), fx, fy);
             Unmodified();
             Drag(fx, fy, fx + 60, fy + 120);
             EXPECT_EQ(main->GetConnections().GetCount(), 0);
         }},
    };
    const bool pointer = std::system("xdotool version > /dev/null 2>&1") == 0;
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool drag = std::string(c.what).find("wire") != std::string::npos ||
                          std::string(c.what).find("an element") == 0;
        if (drag && !pointer) continue;
        c.change();
        Flush();
        EXPECT_EQ(main->IsModified() != 0, c.marks);
        if (c.marks) {
            // Quitting asks before the change is lost.
            messages.clear();
            nextAnswer = kResultCancel;
            EXPECT_EQ(main->AskClear(), 0);
            EXPECT_EQ(messages.size(), 1u);
            nextAnswer = kResultNo;
        }
        main->CloseOverview();
        main->SetGridOptions(1, kDefaultGridStep, kDefaultGridStep, 1);
        main->ClearModified();
        main->Clear();
        ResetClocks();
        Flush();
    }
}

} // namespace
