/*
 * Runs the clock-table editor window. Add and Modify open a two-number dialog whose result
 * callbacks change the working copy and refill the list, while Apply and OK copy the working copy
 * to the global clock table through Commit. Delete asks first, then renumbers the clock numbers
 * held by the elements of the main architecture and the library, nested macros included. It then
 * removes the clock from the working copy, moves the main window's selected clock and commits at
 * once. Each number dialog's shell is watched so that keyboard focus returns to this window when
 * that shell is destroyed.
 */
#include "shell/ClocksWindow.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/List.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <vector>

#include "editors/ModifyTwoValuesDialog.h"
#include "model/data/Architecture.h"
#include "model/elements/AElement.h"
#include "model/elements/ElementType.h"
#include "shell/LibraryWindow.h"
#include "shell/MainWindow.h"
#include "shell/SimulationBoxWindow.h"
#include "shell/WindowMessage.h"
#include "toolkit/ActionArea.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/WidgetHelpers.h"
#include "toolkit/WindowManagerHints.h"

namespace {

// The window has not been shown yet; the first showing centres it.
bool gFirstShow = true;

// The highest period and offset the Add and Modify dialogs accept; the lowest period is 1 and the
// lowest offset 0.
const int kMaxClockValue = 999999;

// Shown by Delete when the main window reports the clock in use; any answer but Yes leaves
// everything unchanged.
const char* const kUsedClockQuestion =
    "This clock is assigned to one or more element(s)!\nDo you want to replace it by the first "
    "clock within these elements?\n\nNote: This automatically implies pressing the 'Apply' "
    "button. ";
const char* const kUnusedClockQuestion =
    "Note: This automatically implies pressing the 'Apply' button.\n\nContinue?";

// Trampolines from Xt and dialog callbacks to the ClocksWindow each one was registered with as
// client data.
void AddCallback(Widget, XtPointer self, XtPointer) {
    static_cast<ClocksWindow*>(self)->Add();
}

void DeleteCallback(Widget, XtPointer self, XtPointer) {
    static_cast<ClocksWindow*>(self)->Delete();
}

void ModifyCallback(Widget, XtPointer self, XtPointer) {
    static_cast<ClocksWindow*>(self)->Modify();
}

void OkCallback(Widget, XtPointer self, XtPointer) {
    static_cast<ClocksWindow*>(self)->Ok();
}

void ApplyCallback(Widget, XtPointer self, XtPointer) {
    static_cast<ClocksWindow*>(self)->Apply();
}

void HideCallback(Widget, XtPointer self, XtPointer) {
    static_cast<ClocksWindow*>(self)->Hide();
}

// The number dialogs report the cancel flag first, then the two values; the window receives them
// unchanged.
void AddedCallback(int cancelled, int period, int offset, void* self) {
    static_cast<ClocksWindow*>(self)->Added(cancelled, period, offset);
}

void ModifiedCallback(int cancelled, int period, int offset, void* self) {
    static_cast<ClocksWindow*>(self)->Modified(cancelled, period, offset);
}

// An open number dialog holds the window's keyboard focus; when it goes, Xt leaves the focus on
// the window's form, whose Return would press the button that opened the dialog (Motif's dynamic
// default) instead of OK. The focus goes back to where Motif keeps it.
void ChildGoneCallback(Widget, XtPointer self, XtPointer) {
    static_cast<ClocksWindow*>(self)->RestoreFocus();
}

// Walks up the parent chain to the nearest shell, which is the widget itself if it is a shell;
// null when no ancestor is a shell.
Widget ShellOf(Widget w) {
    while (w != nullptr && !XtIsShell(w))
        w = XtParent(w);
    return w;
}

} // namespace

// With count 4 and removed 2: number 2 gives 1, 3 gives 2, 4 gives 3, 1 stays 1, and 5 or 0 stay
// as they are because they lie outside 1..count.
int ClockNumberAfterRemoval(int number, int removed, int count) {
    if (number == removed) return 1;
    if (number > removed && number <= count) return number - 1;
    return number;
}

bool RenumberClocksAfterRemoval(Architecture& architecture, int removed, int count) {
    // One walk, each element renumbered once: the table may hold many clocks.
    bool changed = false;
    PtrArray<AElement>& elements = architecture.GetElements();
    for (int i = 0; i < elements.GetCount(); i++) {
        AElement* element = elements[i];
        // A macro's inner architecture is renumbered first; a change inside it counts even when
        // the macro's own number stays the same.
        if (element->GetType() == kMacro) {
            auto* inner = dynamic_cast<Architecture*>(element);
            if (inner != nullptr && RenumberClocksAfterRemoval(*inner, removed, count)) {
                changed = true;
            }
        }
        // A macro's own number (from a file) too, or the file it is saved to no longer loads.
        const int number = element->GetClock();
        const int after = ClockNumberAfterRemoval(number, removed, count);
        if (after != number) {
            element->SetClock(after);
            changed = true;
        }
    }
    return changed;
}

// modifyIndex -1 means no Modify dialog is open; the widgets are built at once, but the shell
// stays hidden until Show.
ClocksWindow::ClocksWindow(MainWindow* mainWindow)
    : mainWindow(mainWindow), shell(nullptr), clockList(nullptr), addButton(nullptr),
      modifyIndex(-1), childShell(nullptr) {
    CreateWidgets();
}

ClocksWindow::~ClocksWindow() {
    // A dialog still open goes with the shell, after this window.
    if (childShell != nullptr) {
        // Removed first, so that when the dialog is later destroyed with the shell, RestoreFocus
        // is not called on this deleted window.
        XtRemoveCallback(childShell, XmNdestroyCallback, ChildGoneCallback, this);
    }
    if (shell != nullptr) XtDestroyWidget(shell);
}

void ClocksWindow::CreateWidgets() {
    // XmDO_NOTHING together with the WM_DELETE_WINDOW protocol routes the window manager's close
    // to Hide, so closing only hides the shell and the window survives for later showings.
    shell = XtVaCreatePopupShell("ModifyClocks", transientShellWidgetClass, mainWindow->GetShell(),
                                 XmNtitle, "Clocks", XmNmwmDecorations, kDialogDecorations,
                                 XmNmwmFunctions, kDialogFunctions, XmNdeleteResponse, XmDO_NOTHING,
                                 nullptr);
    Atom deleteWindow =
        XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
    XmAddWMProtocolCallback(shell, deleteWindow, HideCallback, this);

    // Created unmanaged and managed only after the attachments are set, so the form lays out its
    // children once.
    Widget form = XtVaCreateWidget("form", xmFormWidgetClass, shell, XmNmarginHeight, 3,
                                   XmNmarginWidth, 3, nullptr);

    Widget listFrame = XtVaCreateManagedWidget("frame_clocks", xmFrameWidgetClass, form,
                                               XmNmarginWidth, 5, XmNmarginHeight, 5, nullptr);
    // Single selection fits GetSelected, which reads only the first selected position; the list
    // keeps a constant width, shows three rows and scrolls when there are more.
    Arg args[4];
    XtSetArg(args[0], XmNselectionPolicy, XmSINGLE_SELECT);
    XtSetArg(args[1], XmNlistSizePolicy, XmCONSTANT);
    XtSetArg(args[2], XmNscrollBarDisplayPolicy, XmAS_NEEDED);
    XtSetArg(args[3], XmNvisibleItemCount, 3);
    clockList = XmCreateScrolledList(listFrame, const_cast<char*>("clock_list"), args, 4);
    XtManageChild(clockList);

    Widget modifyFrame = XtVaCreateManagedWidget("frame_modify", xmFrameWidgetClass, form,
                                                 XmNmarginHeight, 0, nullptr);
    Widget row = XtVaCreateManagedWidget("rowcol_modify", xmRowColumnWidgetClass, modifyFrame,
                                         XmNorientation, XmHORIZONTAL, XmNnumColumns, 3,
                                         XmNmarginWidth, 2, XmNmarginHeight, 1, nullptr);
    addButton = XtVaCreateManagedWidget(" Add ", xmPushButtonWidgetClass, row, nullptr);
    XtAddCallback(addButton, XmNactivateCallback, AddCallback, this);
    Widget deleteButton = XtVaCreateManagedWidget(" Del ", xmPushButtonWidgetClass, row, nullptr);
    XtAddCallback(deleteButton, XmNactivateCallback, DeleteCallback, this);
    Widget modifyButton =
        XtVaCreateManagedWidget(" Modify ", xmPushButtonWidgetClass, row, nullptr);
    XtAddCallback(modifyButton, XmNactivateCallback, ModifyCallback, this);

    // Cancel only hides the window: uncommitted Add and Modify changes are discarded by the
    // Refresh in the next Show.
    const ActionAreaRow rows[] = {
        {"OK", OkCallback, this},
        {"Apply", ApplyCallback, this},
        {"Cancel", HideCallback, this},
    };
    Widget actionArea = CreateActionArea(form, rows, XtNumber(rows));

    // The list frame takes any extra height; the modify row and the action area stay stacked at
    // the bottom, 3 pixels apart.
    Attach(listFrame).Top(ToForm()).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(modifyFrame, 3));
    Attach(modifyFrame).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(actionArea, 3));
    Attach(actionArea).Left(ToForm()).Right(ToForm()).Bottom(ToForm());
    XtManageChild(form);
}

void ClocksWindow::Show() {
    // gFirstShow belongs to the file, not to the object, so only the first showing of any clocks
    // window is centred.
    if (gFirstShow) {
        CentreOverParent(shell);
        gFirstShow = false;
    }
    // Refresh runs before the popup so that edits left over from a cancelled session are never
    // shown.
    Refresh();
    XtManageChild(shell);
    XtPopup(shell, XtGrabNonexclusive);
    // Puts the keyboard focus on the Add button.
    XmProcessTraversal(addButton, XmTRAVERSE_CURRENT);
}

void ClocksWindow::Hide() {
    XtUnmanageChild(shell);
    XtPopdown(shell);
}

void ClocksWindow::Refresh() {
    workingCopy = GetClocks();
    FillList();
}

void ClocksWindow::Commit() {
    // The table is saved with the main architecture: a real change must be asked about before
    // it is lost.
    if (GetClocks() != workingCopy) {
        SetClocks(workingCopy);
        mainWindow->SetModified();
    }
    // The clock menu is rebuilt even when the table did not change; when there is no simulation
    // box, nothing is updated.
    SimulationBoxWindow* box = mainWindow->GetSimulationBox();
    if (box != nullptr) box->RebuildClockMenu();
}

void ClocksWindow::FillList() {
    XmListDeleteAllItems(clockList);
    // One call for all items: the list takes them and lays itself out once.
    const int count = workingCopy.GetCount();
    // texts keeps each XmString owned until XmListAddItemsUnselected has added them; position 0
    // appends at the end. An empty table just leaves the list cleared.
    std::vector<OwnedXmString> texts;
    texts.reserve(static_cast<size_t>(count));
    std::vector<XmString> items;
    items.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        texts.emplace_back(workingCopy.ToString(i));
        items.push_back(texts.back().Get());
    }
    if (count > 0) XmListAddItemsUnselected(clockList, items.data(), count, 0);
}

int ClocksWindow::GetSelected() {
    int* positions = nullptr;
    int count = 0;
    // XmListGetSelectedPos returns False and allocates nothing when nothing is selected; otherwise
    // the position array allocated by Xt is freed here. Positions are 1-based, so selecting the
    // third item gives 3.
    if (!XmListGetSelectedPos(clockList, &positions, &count)) return 0;
    const int selected = count > 0 ? positions[0] : 0;
    XtFree(reinterpret_cast<char*>(positions));
    return selected;
}

void ClocksWindow::Add() {
    // The dialog is created with new and not kept; its result reaches Added through AddedCallback.
    // Time starts at 1 and Offset at 0.
    WatchChild(new ModifyTwoValuesDialog(shell, "Add Clock", "Time:", 1, 1, kMaxClockValue,
                                         "Offset:", 0, 0, kMaxClockValue, AddedCallback, this, 0));
}

void ClocksWindow::WatchChild(ModifyTwoValuesDialog* dialog) {
    // The dialog's first field leads to its shell, whose destroy callback signals that the dialog
    // has gone. Only one child shell is remembered, so a later dialog replaces the earlier one.
    childShell = ShellOf(dialog->GetField1());
    if (childShell != nullptr)
        XtAddCallback(childShell, XmNdestroyCallback, ChildGoneCallback, this);
}

void ClocksWindow::RestoreFocus() {
    childShell = nullptr;
    // Motif's own focus widget is handed back to the shell as the Xt keyboard focus; Add is used
    // when Motif has none.
    Widget focus = XmGetFocusWidget(shell);
    XtSetKeyboardFocus(shell, focus != nullptr ? focus : addButton);
}

void ClocksWindow::Added(int cancelled, int period, int offset) {
    // The list is refilled even after a cancel, which also clears any selection.
    if (!cancelled) workingCopy.Add(static_cast<SimTime>(period), static_cast<SimTime>(offset));
    FillList();
}

void ClocksWindow::Modify() {
    const int selected = GetSelected();
    if (selected == 0) {
        WindowMessage(shell, kMessageInfo, " ", "No clock selected!");
        return;
    }
    // The 1-based list position becomes the 0-based index into the working copy, so list item 2
    // edits entry 1; Modified uses this index later.
    modifyIndex = selected - 1;
    WatchChild(new ModifyTwoValuesDialog(
        shell, "Modify Clock", "Time:", static_cast<int32_t>(workingCopy.GetT(modifyIndex)), 1,
        kMaxClockValue, "Offset:", static_cast<int32_t>(workingCopy.GetO(modifyIndex)), 0,
        kMaxClockValue, ModifiedCallback, this, 0));
}

void ClocksWindow::Modified(int cancelled, int period, int offset) {
    if (!cancelled) {
        workingCopy.Set(modifyIndex, static_cast<SimTime>(period), static_cast<SimTime>(offset));
    }
    // Reset whether or not the dialog was cancelled.
    modifyIndex = -1;
    FillList();
}

void ClocksWindow::Delete() {
    const int selected = GetSelected();
    if (selected == 0) {
        WindowMessage(shell, kMessageInfo, " ", "No clock selected!");
        return;
    }
    // The last clock cannot be deleted, so clock 1, which takes the elements of a removed clock,
    // stays present.
    if (workingCopy.GetCount() == 1) {
        WindowMessage(shell, kMessageInfo, " ", "One clock needs to be left!");
        return;
    }
    const char* question =
        mainWindow->UsesClock(selected) ? kUsedClockQuestion : kUnusedClockQuestion;
    if (WindowMessage(shell, kMessageYesNo, " ", question) != kResultYes) return;

    // count is the table size before removal, as RenumberClocksAfterRemoval expects: with 4 clocks
    // and item 2 deleted, elements on clocks 3 and 4 move to 2 and 3.
    const int count = workingCopy.GetCount();
    // The main architecture is marked with the table by Commit.
    RenumberClocksAfterRemoval(*mainWindow, selected, count);
    // Library elements carry clock numbers into the architectures they are dropped into; the
    // library file stores them.
    LibraryWindow* library = mainWindow->GetLibraryWindow();
    if (library != nullptr && RenumberClocksAfterRemoval(*library, selected, count)) {
        library->SetModified();
    }
    // Removed only after renumbering, using the 0-based index; ClockAfterRemoval then receives
    // that index and the new count to move the main window's selected clock.
    workingCopy.Remove(selected - 1);
    int& clock = mainWindow->GetSelectedClock();
    clock = ClockAfterRemoval(clock, selected - 1, workingCopy.GetCount());
    FillList();
    // The shortened table differs from the stored one, so Commit marks the main window modified
    // and also commits any earlier Add or Modify.
    Commit();
}

void ClocksWindow::Ok() {
    Commit();
    Hide();
}

void ClocksWindow::Apply() {
    Commit();
}
