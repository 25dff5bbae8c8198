/*
 * Helpers that drive the test process's one shell. Shell installs the message recorder and bell
 * counter on first use, and Answer queues replies for the next message boxes. The rest load
 * architecture text, set toggles and focus, and click the simulation box's clock menu through the
 * X server. ChooseClockItem posts the menu through PostClockMenu, then waits for the item to be
 * shown before clicking it.
 */
#include "ShellFixture.h"

#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <sstream>

#include "model/format/ParseError.h"
#include "shell/ArchitectureWindow.h"
#include "shell/MainWindow.h"
#include "shell/SimulationBoxWindow.h"
#include "shell/WindowMessage.h"

ShellFixture& Shell() {
    ShellFixture& shell = testgui::TheShellGui();
    // The static's initializer runs only on the first call, so the recorders are installed once
    // per process.
    static const bool recording = [] {
        SetWindowMessageFunction(testgui::RecordMessage);
        testgui::CountBells();
        return true;
    }();
    (void)recording;
    return shell;
}

void Answer(std::vector<MessageResult> next) {
    testgui::QueuedAnswers().assign(next.begin(), next.end());
}

int LoadArchitecture(const std::string& text) {
    ClearParseError();
    std::istringstream in(text);
    return Shell().main->Read(in, nullptr);
}

void Toggle(Widget toggle, bool set) {
    // The third argument True makes Motif call the value-changed callbacks, as a click does.
    XmToggleButtonSetState(toggle, set ? True : False, True);
}

void GiveFocus(Widget shell) {
    XSetInputFocus(XtDisplay(shell), XtWindow(shell), RevertToParent, CurrentTime);
    XSync(XtDisplay(shell), False);
    Flush();
}

bool PostClockMenu(SimulationBoxWindow& box) {
    Widget menu = box.GetClockMenu();
    // The option button is a gadget: the click goes to the menu's window where it lies.
    Widget button = XmOptionButtonGadget(menu);
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(button, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
    // Clicks the button's centre in the menu's coordinates: a button at (10,4) of size 80x20 is
    // clicked at (50,14).
    if (!testgui::RealClickAt(menu, x + width / 2, y + height / 2)) return false;
    // A press on an item within the multi-click time of the click that posted the menu is lost.
    RunFor(300);
    return true;
}

bool ChooseClockItem(SimulationBoxWindow& box, int index) {
    if (!PostClockMenu(box)) return false;
    Widget item = nullptr;
    // Waits up to 5000 ms for the item to exist and be shown before clicking it.
    const bool posted = testgui::RunUntil(
        [&] {
            item = box.GetClockItem(index);
            return item != nullptr && testgui::IsShown(item);
        },
        5000);
    return posted && testgui::RealClick(item);
}
