/*
 * Builds the popup menus of a working area, one per element type whose row has popup items plus
 * one background options menu, and carries out what their items ask for. Each element menu button
 * passes its item number as client data, and the callbacks find the element or window in the
 * menu's userData. Time, clock and port changes go through a number dialog: the element is noted
 * in a shared list before the dialog opens, and the dialog's callback first checks that the
 * element's owner still holds it. Only then is the value applied through ApplyChange.
 */
#include "shell/ElementPopupMenu.h"

#include <Xm/LabelG.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/SeparatoG.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

#include "editors/ModifyValueDialog.h"
#include "model/data/Architecture.h"
#include "model/data/ClockList.h"
#include "model/elements/AElement.h"
#include "model/elements/ALogicElem.h"
#include "model/elements/ElementChange.h"
#include "model/elements/ElementType.h"
#include "shell/ArchitectureWindow.h"
#include "shell/DirectoriesOptionsDialog.h"
#include "shell/FileSelection.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/StartupOptionsDialog.h"
#include "shell/WindowMessage.h"
#include "shell/WorkingAreaOptionsDialog.h"
#include "toolkit/Bell.h"
#include "toolkit/OwnedXmString.h"

namespace {

// Indexed by menu item number; the two entries without a label name no button, and
// ElementMenuItemName returns null for them.
const char* const kItemNames[kElementMenuItemCount] = {
    nullptr,
    nullptr,
    "Modify ...",
    "Show Data ...",
    "Change Dimension ...",
    "Set Time ...",
    "Set Clock ...",
    "Set Name ...",
    "Load ...",
    "Save ...",
    "Modify External Data...",
    "n:1",
    "1:n",
};

// The largest time the dialog offers; SetTimeCallback takes any larger answer as the stored time
// coming back unchanged.
const int32_t kMaxTimeValue = 999999;
const int32_t kMinPorts = 2;
const int32_t kMaxPorts = 999;
const int kPopupMenuExit = 200;

// The elements whose number dialog is open, with their owners: a dialog's answer reaches its
// element only while the owner still holds it, so that an element deleted under an open dialog
// is never touched. Stale entries of dialogs that went with their parent stay behind harmlessly.
std::vector<std::pair<AElement*, Architecture*>> asking;

// The owner is taken when the dialog opens, so a later removal from that owner can be detected; a
// null owner means the element is never checked.
void Remember(AElement& element) {
    asking.emplace_back(&element, element.GetOwner());
}

// The element of an answer, or null when it has gone. The entry is forgotten.
AElement* Recall(void* client) {
    AElement* element = static_cast<AElement*>(client);
    // Searches from the newest entry, so with two dialogs open on one element each answer removes
    // one entry, latest first.
    for (size_t i = asking.size(); i-- > 0;) {
        if (asking[i].first != element) continue;
        Architecture* owner = asking[i].second;
        asking.erase(asking.begin() + static_cast<long>(i));
        // Only a known owner is asked; an element whose entry has a null owner is returned as it
        // is.
        if (owner != nullptr && owner->GetElements().Find(element) < 0) return nullptr;
        return element;
    }
    return nullptr;
}

// Dialogs and messages fall back to the top-level shell when the owner is not an architecture
// window or has no shell yet.
Widget OwnerShell(const AElement& element) {
    auto* window = dynamic_cast<ArchitectureWindow*>(element.GetOwner());
    Widget shell = window != nullptr ? window->GetShell() : nullptr;
    return shell != nullptr ? shell : GetTopLevelShell();
}

// A SPLIT asks for its outputs and any other type for its inputs, within 2 to 999.
void AskPorts(AElement& element) {
    const bool split = element.GetType() == kSplit;
    Remember(element);
    new ModifyValueDialog(OwnerShell(element), split ? "Set Outputs" : "Set Inputs",
                          split ? "New Outputs:" : "New Inputs:",
                          split ? element.GetOutputCount() : element.GetInputCount(), kMinPorts,
                          kMaxPorts, SetPortsCallback, &element);
}

// Types without a row get kNoFileKind.
FileKind FileKindOf(const AElement& element) {
    const ElementRow* row = FindElementRow(element.GetType());
    return row != nullptr ? row->fileKind : kNoFileKind;
}

// An open modify window is closed only after the user answers yes, so a no leaves both the window
// and its edits in place.
void Load(AElement& element) {
    if (element.GetModifyWindow() != nullptr) {
        if (WindowMessage(OwnerShell(element), kMessageYesNo, "Warning",
                          "Changes in the 'Modify'-Window will be discarded\nContinue?") !=
            kResultYes) {
            return;
        }
        element.CloseModifyWindow();
    }
    OpenDialog(element, FileKindOf(element), nullptr);
}

void Save(AElement& element) {
    if (!element.IsDefined()) {
        WindowMessage(OwnerShell(element), kMessageWarning, "Error", "Element is not yet defined!");
        return;
    }
    SaveAsDialog(element, FileKindOf(element), nullptr);
}

} // namespace

// Out-of-range items return null instead of reading past the table.
const char* ElementMenuItemName(int item) {
    return item >= 0 && item < kElementMenuItemCount ? kItemNames[item] : nullptr;
}

// A negative type or a row without popup items gives null, so callers can test the result before
// reading items.
const int* ElementMenuRow(int type) {
    const ElementRow* row = type >= 0 ? FindElementRow(static_cast<uint32_t>(type)) : nullptr;
    return row != nullptr && row->HasPopupMenu() ? row->popup.items : nullptr;
}

int32_t TimeMinimum(uint32_t type) {
    const ElementRow* row = FindElementRow(type);
    return row != nullptr ? row->minTime : 0;
}

// An unknown type is allowed to have no clock.
bool MayHaveNoClock(uint32_t type) {
    const ElementRow* row = FindElementRow(type);
    return row == nullptr || !row->needsClock;
}

// Without a working area there is nothing to attach menus to, so the process exits with code 200.
void CreatePopupMenus(ArchitectureWindow& window) {
    Widget area = window.GetCadArea();
    if (area == nullptr) {
        std::cerr << "CreatePopupMenus: the working area does not exist" << std::endl;
        std::exit(kPopupMenuExit);
    }
    for (const ElementRow& row : ElementRows()) {
        if (!row.HasPopupMenu()) continue;
        // Each menu starts with the row's name and two separators, then takes items until kItemEnd
        // or kMenuRowLength entries, whichever comes first.
        Widget menu = XmCreatePopupMenu(area, const_cast<char*>("aelement_menu"), nullptr, 0);
        XtVaCreateManagedWidget(row.name, xmLabelGadgetClass, menu, nullptr);
        XtVaCreateManagedWidget("Separator", xmSeparatorGadgetClass, menu, nullptr);
        XtVaCreateManagedWidget("Separator", xmSeparatorGadgetClass, menu, nullptr);
        for (int i = 0; i < kMenuRowLength && row.popup.items[i] != kItemEnd; i++) {
            const int item = row.popup.items[i];
            if (item == kItemSeparator) {
                XtVaCreateManagedWidget("Separator", xmSeparatorGadgetClass, menu, nullptr);
                continue;
            }
            Widget button =
                XtVaCreateManagedWidget(kItemNames[item], xmPushButtonGadgetClass, menu, nullptr);
            XtAddCallback(button, XmNactivateCallback, ElementMenuCallback,
                          reinterpret_cast<XtPointer>(static_cast<intptr_t>(item)));
        }
        // Stored under the element type, where the element's press handler can find it.
        window.GetPopupMenus().elements[static_cast<int>(row.type)] = menu;
    }

    OwnedXmString title("Options");
    OwnedXmString workingArea("Working Area...");
    OwnedXmString directories("Directories...");
    OwnedXmString startup("Startup...");
    // Motif names the simple menu's push buttons button_0, button_1 and button_2 in order and
    // hands that index to OptionMenuCallback, which is why the callback switches on 0, 1 and 2.
    Widget options = XmVaCreateSimplePopupMenu(
        area, const_cast<char*>("option_popup"), OptionMenuCallback, XmVaTITLE, title.Get(),
        XmVaSEPARATOR, XmVaSEPARATOR, XmVaPUSHBUTTON, workingArea.Get(), 0, nullptr, nullptr,
        XmVaSEPARATOR, XmVaPUSHBUTTON, directories.Get(), 0, nullptr, nullptr, XmVaPUSHBUTTON,
        startup.Get(), 0, nullptr, nullptr, nullptr);
    // In a macro window, button_1 and button_2 (directories and start-up) are greyed out.
    if (window.GetWindowKind() == kMacroWindowKind) {
        // Directories and start-up options belong to the main window.
        for (const char* name : {"button_1", "button_2"}) {
            Widget button = XtNameToWidget(options, name);
            if (button != nullptr) XtSetSensitive(button, False);
        }
    }
    window.GetPopupMenus().background = options;
}

void DestroyPopupMenus(ArchitectureWindow& window) {
    PopupMenus& menus = window.GetPopupMenus();
    // Handles are nulled after destruction so that a repeated call, or a later CreatePopupMenus,
    // finds no stale widget.
    for (Widget& menu : menus.elements) {
        if (menu != nullptr) XtDestroyWidget(menu);
        menu = nullptr;
    }
    if (menus.background != nullptr) XtDestroyWidget(menus.background);
    menus.background = nullptr;
}

// The element comes from the menu's userData; with none set, the press does nothing.
void ElementMenuCallback(Widget widget, XtPointer item, XtPointer) {
    XtPointer userData = nullptr;
    XtVaGetValues(XtParent(widget), XmNuserData, &userData, nullptr);
    AElement* element = static_cast<AElement*>(userData);
    if (element == nullptr) return;
    switch (static_cast<int>(reinterpret_cast<intptr_t>(item))) {
        case kItemModify:
            element->OpenModifyWindow();
            break;
        case kItemShowData:
            // All SPLIT outputs carry the same plane: its window shows the first.
            element->OpenShowDataWindow(element->GetType() == kSplit ? 1 : 0);
            break;
        case kItemChangeDimension:
            element->OpenDimensionDialog();
            break;
        case kItemSetTime:
            AskTime(*element);
            break;
        case kItemSetClock:
            AskClock(*element, MayHaveNoClock(element->GetType()));
            break;
        case kItemSetName:
            element->OpenSetNameDialog();
            break;
        case kItemLoad:
            Load(*element);
            break;
        case kItemSave:
            Save(*element);
            break;
        case kItemInputs:
        case kItemOutputs:
            AskPorts(*element);
            break;
        case kItemExternalData:
            // Only logic elements have an external data window; for any other element the item
            // does nothing.
            if (auto* logic = dynamic_cast<ALogicElem*>(element)) logic->OpenExternalDataWindow();
            break;
        default:
            break;
    }
}

// Each dialog is opened only if none of its kind is already open, so repeated presses do not stack
// copies.
void OptionMenuCallback(Widget widget, XtPointer button, XtPointer) {
    XtPointer userData = nullptr;
    XtVaGetValues(XtParent(widget), XmNuserData, &userData, nullptr);
    ArchitectureWindow* window = static_cast<ArchitectureWindow*>(userData);
    MainWindow* main = GetMainWindow();
    switch (static_cast<int>(reinterpret_cast<intptr_t>(button))) {
        case 0:
            if (window != nullptr && window->GetWorkingAreaOptionsDialog() == nullptr) {
                new WorkingAreaOptionsDialog(window);
            }
            break;
        case 1:
            if (main != nullptr && main->GetDirectoriesDialog() == nullptr) {
                new DirectoriesOptionsDialog(main);
            }
            break;
        case 2:
            if (main != nullptr && main->GetStartupDialog() == nullptr) {
                new StartupOptionsDialog(main);
            }
            break;
        default:
            break;
    }
}

void AskTime(AElement& element) {
    const uint32_t time = element.GetTime();
    Remember(element);
    // A time above the dialog's maximum (read from a file) is shown as the maximum and comes
    // back as given unless the user types another.
    const uint32_t given = std::min<uint32_t>(time, INT32_MAX);
    // The lower bound comes from the type's row (0 for an unknown type) and the upper bound is
    // 999999.
    new ModifyValueDialog(OwnerShell(element), "Set Time", "Time:", static_cast<int32_t>(given),
                          TimeMinimum(element.GetType()), kMaxTimeValue, SetTimeCallback, &element);
}

// With 3 clocks the range is 0 to 3 when no clock is allowed and 1 to 3 otherwise.
void AskClock(AElement& element, int allowNone) {
    const int clocks = GetClockCount();
    // With no clocks defined, only the bell sounds and no entry is noted in the list.
    if (clocks < 1) {
        // A dialog whose maximum is 0 could not be answered.
        RingBell(XtDisplay(OwnerShell(element)));
        return;
    }
    Remember(element);
    new ModifyValueDialog(OwnerShell(element), "Set Clock",
                          allowNone ? "Clock:\n(0 means no clock)" : "Clock:", element.GetClock(),
                          allowNone ? 0 : 1, clocks, SetClockCallback, &element);
}

// Recall runs before the cancelled test so that a cancelled dialog also removes its entry.
void SetTimeCallback(int cancelled, int value, void* client) {
    AElement* element = Recall(client);
    // A value above the maximum is the stored time handed back untouched (one above INT32_MAX
    // comes back cut to it).
    if (cancelled || element == nullptr || value > kMaxTimeValue) return;
    // The time is set inside ApplyChange, with the element's stored header as the changed item.
    StoredHeader item(*element);
    ApplyChange(item, [&] { element->SetTime(static_cast<uint32_t>(value)); });
}

void SetClockCallback(int cancelled, int value, void* client) {
    AElement* element = Recall(client);
    if (cancelled || element == nullptr) return;
    StoredHeader item(*element);
    ApplyChange(item, [&] { element->SetClock(value); });
}

// Only SPLIT and JOIN have a variable port count; any other element is left untouched.
void SetPortsCallback(int cancelled, int value, void* client) {
    AElement* element = Recall(client);
    if (cancelled || element == nullptr) return;
    const uint32_t type = element->GetType();
    if (type != kSplit && type != kJoin) return;
    // A count as it was, or one the taller icon's neighbour refuses, changes nothing.
    StoredElement item(*element);
    ApplyChange(item, [&] {
        if (type == kSplit) {
            // A SPLIT keeps its input count and takes the new output count; a JOIN keeps its
            // outputs and takes the new input count.
            element->SetPinCount(element->GetInputCount(), value, 1);
        } else {
            element->SetPinCount(value, element->GetOutputCount(), 1);
        }
    });
}
