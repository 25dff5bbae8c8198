/*
 * Implements the modify window of a LOGIC element. It shows three name lists (external, internal,
 * and PE data names generated from a PE dimension), one rename field shared by the lists, and an
 * ordered equation list with an edit field. Edits live only in the Xt widgets until Prepare, run
 * by OK or Apply, writes them into the working D_LogicElem with Store and compiles it; only then
 * does the protocol's Ok or Apply run StoreCopy. A ModifyTwoValuesDialog asks for the PE dimension
 * when the copy has none, or on Change Dimension. extColumns maps each external name, in list
 * order, to its column in externalBase, or -1 for a name added here, so stored external bits
 * follow their names.
 */
#include "editors/ALogicModifyWindow.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/LabelG.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstring>
#include <iostream>
#include <numeric>

#include "editors/MatrixGridView.h"
#include "editors/ModifyTwoValuesDialog.h"
#include "model/elements/ElementHeader.h"
#include "model/elements/ElementType.h"
#include "toolkit/ActionArea.h"
#include "toolkit/Bell.h"
#include "toolkit/DialogKeys.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/OwnedXtString.h"
#include "toolkit/WidgetHelpers.h"

namespace {

// Becomes the rename field's XmNmaxLength.
const int kRenameLength = 30; // the longest name, characters
// Shown in the footer when a double-clicked name would make the edit field longer than
// kMaxEquationLength.
const char* const kTooLong = "Sorry, equation would be to long !";
const char* const kCoordinatesTitle = "   Coordinates of last selected element: ";

// Example: 4 and 3 give "Dimension: 4x3".
std::string DimensionText(int x, int y) {
    return "Dimension: " + std::to_string(x) + "x" + std::to_string(y);
}

// The widest footer: the largest PE dimension and the farthest PE data name in it.
std::string WidestFooterText() {
    return DimensionText(kMaxPlaneSize, kMaxPlaneSize) + kCoordinatesTitle +
           std::to_string(kMaxPlaneSize - 1) + "," + std::to_string(kMaxPlaneSize - 1);
}

// Recovers the window from the client data that every callback here was registered with.
ALogicModifyWindow* Self(XtPointer self) {
    return static_cast<ALogicModifyWindow*>(self);
}

// The Add and Del buttons of both editable lists share AddName and DeleteName, which tell the
// lists apart by widget.
void AddExtCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->AddName(Self(self)->GetExtList());
}

void DelExtCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->DeleteName(Self(self)->GetExtList());
}

void AddIntCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->AddName(Self(self)->GetIntList());
}

void DelIntCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->DeleteName(Self(self)->GetIntList());
}

void ChangeDimensionCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->ChangeDimension();
}

// Single clicks and double clicks on any name list both arrive here. The default-action reason
// marks a double click, which appends the name to the equation.
void NameListCallback(Widget list, XtPointer self, XtPointer call) {
    const XmListCallbackStruct* cbs = static_cast<XmListCallbackStruct*>(call);
    Self(self)->NameSelected(list, cbs->item_position, cbs->reason == XmCR_DEFAULT_ACTION);
}

void EquationListCallback(Widget, XtPointer self, XtPointer call) {
    Self(self)->EquationSelected(static_cast<XmListCallbackStruct*>(call)->item_position);
}

void AddEquationCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->AddEquation();
}

void DelEquationCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->DeleteEquation();
}

void UpCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->MoveEquationUp();
}

void DownCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->MoveEquationDown();
}

void ParallelCallback(Widget, XtPointer self, XtPointer call) {
    Self(self)->ParallelChanged(static_cast<XmToggleButtonCallbackStruct*>(call)->set ? 1 : 0);
}

void RenameCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->Rename();
}

// Text set by the program through SetFieldText always passes. While the field is insensitive,
// every user edit is refused. For an insertion, only the first inserted character is tested with
// RenameAccepts; Rename later checks the whole name with IsValidName.
void RenameVerifyCallback(Widget field, XtPointer self, XtPointer call) {
    XmTextVerifyCallbackStruct* verify = static_cast<XmTextVerifyCallbackStruct*>(call);
    if (Self(self)->IsSettingText()) return;
    if (!XtIsSensitive(field)) {
        verify->doit = False;
        return;
    }
    const bool insertion = verify->startPos == verify->endPos && verify->text != nullptr &&
                           verify->text->length > 0 && verify->text->ptr != nullptr;
    if (insertion && !ALogicModifyWindow::RenameAccepts(verify->text->ptr[0])) {
        verify->doit = False;
        RingBell(XtDisplay(field));
    }
}

void EditCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->EditEntered();
}

void OkCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->OkPressed();
}

void ApplyCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->ApplyPressed();
}

void CancelCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->Cancel();
}

// The dimension dialog's answer function; its void pointer is this window.
void DimensionResultCallback(int cancelled, int x, int y, void* self) {
    Self(self)->DimensionResult(cancelled, x, y);
}

void SetLabel(Widget label, const std::string& text) {
    OwnedXmString string(text.c_str());
    XtVaSetValues(label, XmNlabelString, string.Get(), nullptr);
}

Widget CreateLabel(Widget parent, const char* text) {
    OwnedXmString string(text);
    return XtVaCreateManagedWidget(text, xmLabelGadgetClass, parent, XmNlabelString, string.Get(),
                                   XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
}

Widget CreateButton(Widget parent, const char* text, XtCallbackProc callback, XtPointer self) {
    OwnedXmString label(text);
    Widget button = XtVaCreateManagedWidget("DialogButton", xmPushButtonWidgetClass, parent,
                                            XmNlabelString, label.Get(), nullptr);
    XtAddCallback(button, XmNactivateCallback, callback, self);
    return button;
}

// Returns the list itself, not its scrolled window; callers reach the scrolled window with
// XtParent. The list is single-select with a constant size and scroll bars that are always shown.
Widget CreateList(Widget parent, const char* name) {
    Arg args[3];
    XtSetArg(args[0], XmNlistSizePolicy, XmCONSTANT);
    XtSetArg(args[1], XmNselectionPolicy, XmSINGLE_SELECT);
    XtSetArg(args[2], XmNscrollBarDisplayPolicy, XmSTATIC);
    Widget list = XmCreateScrolledList(parent, const_cast<char*>(name), args, XtNumber(args));
    XtManageChild(list);
    return list;
}

// Converts an XmString to text. A null result from XmStringUnparse becomes an empty string, and
// OwnedXtString frees the result.
std::string ItemText(XmString item) {
    OwnedXtString text(static_cast<char*>(
        XmStringUnparse(item, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL)));
    return text.Get() != nullptr ? text.Get() : "";
}

int ItemCount(Widget list) {
    int count = 0;
    XtVaGetValues(list, XmNitemCount, &count, nullptr);
    return count;
}

// The XmNitems table belongs to the list; its texts are copied into new strings.
std::vector<std::string> Items(Widget list) {
    XmStringTable items = nullptr;
    int count = 0;
    XtVaGetValues(list, XmNitems, &items, XmNitemCount, &count, nullptr);
    std::vector<std::string> texts;
    for (int i = 0; i < count; i++)
        texts.push_back(ItemText(items[i]));
    return texts;
}

// The item at a 1-based position; empty outside the list.
std::string ItemAt(Widget list, int position) {
    XmStringTable items = nullptr;
    int count = 0;
    XtVaGetValues(list, XmNitems, &items, XmNitemCount, &count, nullptr);
    if (position < 1 || position > count) return "";
    return ItemText(items[position - 1]);
}

bool HasItem(Widget list, const std::string& text) {
    for (const std::string& item : Items(list)) {
        if (item == text) return true;
    }
    return false;
}

// owned keeps every XmString alive until XmListAddItems has taken them. reserve stops the vector
// from reallocating while items collects their handles. Position 0 appends at the end.
void SetItems(Widget list, const std::vector<std::string>& texts) {
    XmListDeleteAllItems(list);
    std::vector<OwnedXmString> owned;
    std::vector<XmString> items;
    owned.reserve(texts.size());
    items.reserve(texts.size());
    for (const std::string& text : texts) {
        owned.emplace_back(text.c_str());
        items.push_back(owned.back().Get());
    }
    if (!items.empty()) XmListAddItems(list, items.data(), static_cast<int>(items.size()), 0);
}

void AppendItem(Widget list, const std::string& text) {
    OwnedXmString item(text.c_str());
    XmListAddItemUnselected(list, item.Get(), 0);
}

// Replaces the text at a 1-based position.
void ReplaceItem(Widget list, int position, const std::string& text) {
    OwnedXmString item(text.c_str());
    XmString items[] = {item.Get()};
    XmListReplaceItemsPos(list, items, 1, position);
}

// The 1-based selected position, 0 for none.
int SelectedPosition(Widget list) {
    int* positions = nullptr;
    int count = 0;
    if (!XmListGetSelectedPos(list, &positions, &count)) return 0;
    const int position = count > 0 ? positions[0] : 0;
    // XmListGetSelectedPos allocates the position array, which is freed here.
    XtFree(reinterpret_cast<char*>(positions));
    return position;
}

// Selects with notify False, so no selection callback runs. A position of 0 or past the end does
// nothing and leaves any current selection.
void SelectQuietly(Widget list, int position) {
    if (position < 1 || position > ItemCount(list)) return;
    // The lists have one selection: a replaced item keeps the mark it had, so clear them all.
    XmListDeselectAllItems(list);
    XmListSelectPos(list, position, False);
}

// Scrolls the list just so far that the position is visible.
void ShowPosition(Widget list, int position) {
    // Example: with top 5 and 10 visible, position 3 becomes the top, position 15 becomes the
    // bottom, and position 9 causes no scrolling.
    const int count = ItemCount(list);
    if (position < 1 || position > count) return;
    int top = 1;
    int visible = 1;
    XtVaGetValues(list, XmNtopItemPosition, &top, XmNvisibleItemCount, &visible, nullptr);
    if (position < top) {
        XmListSetPos(list, position);
    } else if (visible > 0 && position >= top + visible) {
        XmListSetBottomPos(list, position);
    }
}

void ScrollLeft(Widget list) {
    XmListSetHorizPos(list, 0);
}

std::string TextOf(Widget field) {
    OwnedXtString text(XmTextFieldGetString(field));
    return text.Get() != nullptr ? text.Get() : "";
}

void Focus(Widget widget) {
    XmProcessTraversal(widget, XmTRAVERSE_CURRENT);
}

} // namespace

// data is kept as logicData for StoreCopy's fallback. externalSnapshot records the element's
// external bits at this moment, so Store can tell whether the external-data window applied changes
// since. Errors from the copy are reported to this window. When the copy has a PE dimension and
// equations it is loaded; otherwise the first dimension question opens.
ALogicModifyWindow::ALogicModifyWindow(D_LogicElem* data, AElement* owner)
    : AElementModifyWindow(owner), logicData(data),
      workingCopy(std::make_unique<D_LogicElem>(*data)), baseIsElements(true), ext_list(nullptr),
      int_list(nullptr), dat_list(nullptr), equ_list(nullptr), extAdd(nullptr), extDel(nullptr),
      intAdd(nullptr), intDel(nullptr), changeDimension(nullptr), equAdd(nullptr),
      upButton(nullptr), downButton(nullptr), parallelToggle(nullptr), renameLabel(nullptr),
      renameField(nullptr), equDel(nullptr), editField(nullptr), okButton(nullptr),
      applyButton(nullptr), cancelButton(nullptr), footerLabel(nullptr), equScrolled(nullptr),
      peDialog(nullptr), renameList(nullptr), currentEquation(0), renamePosition(0), lastExt(0),
      lastInt(0), lastDat(0), peDimX(0), peDimY(0), settingText(false) {
    workingCopy->SetErrorSink(this);
    if (const Matrix* external = data->GetExternalData()) {
        externalSnapshot = std::make_unique<Matrix>(*external);
    }
    BuildWidgets();
    if (workingCopy->GetPEX() != 0 && workingCopy->GetPEY() != 0 &&
        workingCopy->GetEquationCount() > 0) {
        Load();
    } else {
        OpenDimensionDialog(true);
    }
}

ALogicModifyWindow::~ALogicModifyWindow() {
    // A dialog still asking would answer a window that is gone.
    if (peDialog != nullptr) {
        // The pointer is saved before ForgetDimensionDialog clears it. The removed destroy
        // callback then cannot write into this window while the dialog is deleted.
        ModifyTwoValuesDialog* dialog = peDialog;
        ForgetDimensionDialog();
        delete dialog;
    }
    workingCopy.reset();
}

// Only the data's type is checked; any element is accepted as owner.
ElementView* ALogicModifyWindow::Make(AElement& element, FileArgument* data) {
    D_LogicElem* logic = dynamic_cast<D_LogicElem*>(data);
    if (logic == nullptr) {
        std::cerr << "ALogicModifyWindow::Make: no LOGIC data" << std::endl;
        return nullptr;
    }
    return new ALogicModifyWindow(logic, &element);
}

// Places a name column in third number column (0 to 2) of a form whose fraction base is 3, with a
// 2-pixel gap between columns and none at the outer edges. A null del marks the PE data column:
// its single button reads "Change Dimension" and it has no Del. The list's scrolled window fills
// the space under the buttons.
Widget ALogicModifyWindow::CreateNameColumn(Widget parent, const char* formName,
                                            const char* listName, const char* title, int column,
                                            Widget bottom, Widget* add, XtCallbackProc addCallback,
                                            Widget* del, XtCallbackProc delCallback, Widget* list) {
    Widget form = XtVaCreateManagedWidget(
        formName, xmFormWidgetClass, parent, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition,
        column, XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, column + 1,
        XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget,
        bottom, XmNbottomOffset, 4, XmNleftOffset, column == 0 ? 0 : 2, XmNrightOffset,
        column == 2 ? 0 : 2, nullptr);
    Widget label = CreateLabel(form, title);
    Attach(label).Left(ToForm()).Top(ToForm());
    *add = CreateButton(form, del != nullptr ? " Add " : " Change Dimension ", addCallback, this);
    Attach(*add).Left(ToForm()).Top(ToWidget(label));
    if (del != nullptr) {
        *del = CreateButton(form, " Del ", delCallback, this);
        Attach(*del).Left(ToWidget(*add)).Top(ToWidget(label));
    }
    *list = CreateList(form, listName);
    Attach(XtParent(*list)).Left(ToForm()).Right(ToForm()).Top(ToWidget(*add)).Bottom(ToForm());
    XtAddCallback(*list, XmNsingleSelectionCallback, NameListCallback, this);
    XtAddCallback(*list, XmNdefaultActionCallback, NameListCallback, this);
    return form;
}

// The three name columns over the rename row.
void ALogicModifyWindow::BuildNameColumns(Widget dataFrame) {
    Widget dataForm = XtVaCreateManagedWidget("data_form", xmFormWidgetClass, dataFrame,
                                              XmNfractionBase, 3, nullptr);
    renameLabel = CreateLabel(dataForm, "Change Name: ");
    renameField = XtVaCreateManagedWidget("Text", xmTextFieldWidgetClass, dataForm, XmNmaxLength,
                                          kRenameLength, nullptr);
    // The rename row lies along the bottom, and each column's bottom is attached to the rename
    // field.
    Attach(renameLabel).Left(ToForm()).Top(ToOppositeWidget(renameField)).Bottom(ToForm());
    Attach(renameField).Left(ToWidget(renameLabel)).Right(ToForm()).Bottom(ToForm());
    XtAddCallback(renameField, XmNmodifyVerifyCallback, RenameVerifyCallback, this);
    XtAddCallback(renameField, XmNactivateCallback, RenameCallback, this);
    KeepReturnInField(renameField); // Return renames; it does not press OK
    CreateNameColumn(dataForm, "ext_form", "ext_list", "External Data:", 0, renameField, &extAdd,
                     AddExtCallback, &extDel, DelExtCallback, &ext_list);
    CreateNameColumn(dataForm, "int_form", "int_list", "Internal Data:", 1, renameField, &intAdd,
                     AddIntCallback, &intDel, DelIntCallback, &int_list);
    CreateNameColumn(dataForm, "dat_form", "dat_list", "Input/Output Data:", 2, renameField,
                     &changeDimension, ChangeDimensionCallback, nullptr, nullptr, &dat_list);
}

// The equations: title, buttons and toggle, the list, the Edit row.
void ALogicModifyWindow::BuildEquations(Widget equFrame) {
    Widget equForm = XtVaCreateManagedWidget("equ_form", xmFormWidgetClass, equFrame, nullptr);
    Widget equTitle = CreateLabel(equForm, "Equations:");
    Attach(equTitle).Left(ToForm()).Top(ToForm());
    equAdd = CreateButton(equForm, " Add ", AddEquationCallback, this);
    equDel = CreateButton(equForm, " Del ", DelEquationCallback, this);
    upButton = CreateButton(equForm, " Up ", UpCallback, this);
    downButton = CreateButton(equForm, " Down ", DownCallback, this);
    Attach(equAdd).Left(ToForm()).Top(ToWidget(equTitle));
    Attach(equDel).Left(ToWidget(equAdd)).Top(ToWidget(equTitle));
    // An 8-pixel gap separates Up and Down from Add and Del.
    Attach(upButton).Left(ToWidget(equDel, 8)).Top(ToWidget(equTitle));
    Attach(downButton).Left(ToWidget(upButton)).Top(ToWidget(equTitle));
    OwnedXmString parallelText("Compute in parallel ");
    parallelToggle = XtVaCreateManagedWidget("Compute in parallel ", xmToggleButtonWidgetClass,
                                             equForm, XmNlabelString, parallelText.Get(), XmNset,
                                             workingCopy->GetComputeParallel() ? True : False,
                                             XmNtraversalOn, False, nullptr);
    Attach(parallelToggle).Right(ToForm()).Top(ToOppositeWidget(equAdd));
    XtAddCallback(parallelToggle, XmNvalueChangedCallback, ParallelCallback, this);

    Widget editLabel = CreateLabel(equForm, "Edit: ");
    editField = XtVaCreateManagedWidget("Text", xmTextFieldWidgetClass, equForm, XmNmaxLength,
                                        kMaxEquationLength, nullptr);
    Attach(editLabel).Left(ToForm()).Top(ToOppositeWidget(editField)).Bottom(ToForm());
    Attach(editField).Left(ToWidget(editLabel)).Right(ToForm()).Bottom(ToForm());
    XtAddCallback(editField, XmNactivateCallback, EditCallback, this);
    KeepReturnInField(editField); // Return takes the equation; it does not press OK

    equ_list = CreateList(equForm, "equ_list");
    equScrolled = XtParent(equ_list);
    // The list asks for the window's stored size; the form gives it what is left.
    if (width != 0) XtVaSetValues(equScrolled, XmNwidth, static_cast<Dimension>(width), nullptr);
    if (height != 0) {
        XtVaSetValues(equScrolled, XmNheight, static_cast<Dimension>(height), nullptr);
    }
    // The list grows between the button row and the Edit row, 4 pixels above the field.
    Attach(equScrolled)
        .Left(ToForm())
        .Right(ToForm())
        .Top(ToWidget(equAdd))
        .Bottom(ToWidget(editField, 4));
    XtAddCallback(equ_list, XmNsingleSelectionCallback, EquationListCallback, this);
    XtAddCallback(equ_list, XmNdefaultActionCallback, EquationListCallback, this);
}

// The action area's children come back in row order, OK, Apply, Cancel, and are kept for their
// sensitivity. The Del buttons, Up, Down, OK, Apply and the rename row start insensitive; Load,
// adding an equation, or selecting names turn them on.
void ALogicModifyWindow::BuildWidgets() {
    Widget form = XtVaCreateWidget("form", xmFormWidgetClass, shell, XmNmarginHeight, 3,
                                   XmNmarginWidth, 3, nullptr);

    Widget footerFrame = XtVaCreateManagedWidget("FooterFrame", xmFrameWidgetClass, form, nullptr);
    OwnedXmString blank(" ");
    footerLabel = XtVaCreateManagedWidget(
        "footer_label", xmLabelGadgetClass, footerFrame, XmNlabelString, blank.Get(), XmNalignment,
        XmALIGNMENT_BEGINNING, XmNmarginLeft, 8, XmNrecomputeSize, False, nullptr);
    // The label does not recompute its size, so it is given the width of the longest footer text
    // it can show.
    ReserveLabelWidth(footerLabel, WidestFooterText().c_str());
    const ActionAreaRow rows[] = {
        {" OK ", OkCallback, this},
        {" Apply ", ApplyCallback, this},
        {" Cancel ", CancelCallback, this},
    };
    Widget actionArea = CreateActionArea(form, rows, XtNumber(rows));
    WidgetList buttons = nullptr;
    XtVaGetValues(actionArea, XmNchildren, &buttons, nullptr);
    okButton = buttons[0];
    applyButton = buttons[1];
    cancelButton = buttons[2];

    Widget insertForm = XtVaCreateManagedWidget("insert_form", xmFormWidgetClass, form, nullptr);
    // With the form's default fraction base of 100, the name lists take the top 55 percent and the
    // equations the rest.
    Widget dataFrame = XtVaCreateManagedWidget(
        "data_frame", xmFrameWidgetClass, insertForm, XmNmarginWidth, 6, XmNmarginHeight, 6,
        XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment,
        XmATTACH_FORM, XmNbottomAttachment, XmATTACH_POSITION, XmNbottomPosition, 55, nullptr);
    Widget equFrame = XtVaCreateManagedWidget(
        "equ_frame", xmFrameWidgetClass, insertForm, XmNmarginWidth, 6, XmNmarginHeight, 6,
        XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment,
        XmATTACH_POSITION, XmNtopPosition, 55, XmNbottomAttachment, XmATTACH_FORM, nullptr);

    BuildNameColumns(dataFrame);
    BuildEquations(equFrame);

    // Bottom up: the footer, the action area; the lists take the rest.
    Attach(footerFrame).Left(ToForm()).Right(ToForm()).Bottom(ToForm());
    Attach(actionArea).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(footerFrame));
    Attach(insertForm).Left(ToForm()).Right(ToForm()).Top(ToForm()).Bottom(ToWidget(actionArea));

    EqualizeWidths({extAdd, extDel, intAdd, intDel, equAdd, equDel});
    EqualizeWidths({upButton, downButton});
    for (Widget off : {extDel, intDel, equDel, upButton, downButton, okButton, applyButton,
                       renameLabel, renameField}) {
        XtSetSensitive(off, False);
    }
    XtManageChild(form);
    // This runs after the form is managed, so the geometry query reports the footer's preferred
    // width.
    WidenForFooter(form, footerFrame);
    Show();
}

// Example: a footer 600 wide with border 1 and form margin 3 needs 608 pixels. A window still at
// its default width of, say, 500 is widened to 608, within the screen's limits.
void ALogicModifyWindow::WidenForFooter(Widget form, Widget footerFrame) {
    // Only the window of the default size: one the user made narrower stays so.
    int defaultWidth = 0;
    int defaultHeight = 0;
    GetDefaultModifyWindowSize(kLogic, defaultWidth, defaultHeight);
    if (width != defaultWidth) return;
    XtWidgetGeometry footer = {};
    XtQueryGeometry(footerFrame, nullptr, &footer);
    Dimension margin = 0;
    XtVaGetValues(form, XmNmarginWidth, &margin, nullptr);
    int needed = footer.width + 2 * (footer.border_width + margin);
    if (needed <= width) return;
    int shownHeight = height;
    LimitToScreen(shell, &needed, &shownHeight);
    XtVaSetValues(shell, XmNwidth, static_cast<Dimension>(needed), nullptr);
}

// While settingText is set, RenameVerifyCallback lets the text through, even into an insensitive
// field.
void ALogicModifyWindow::SetFieldText(Widget field, const char* text) {
    settingText = true;
    XmTextFieldSetString(field, const_cast<char*>(text));
    settingText = false;
}

// Refuses any character in the listed set. '\0' is accepted explicitly because strchr also finds
// the string's terminator. Example: '=' is refused, 'a' is accepted.
bool ALogicModifyWindow::RenameAccepts(char first) {
    return std::strchr(" !&()=^{|}~", first) == nullptr || first == '\0';
}

void ALogicModifyWindow::ShowDimension() {
    SetLabel(footerLabel, DimensionText(peDimX, peDimY));
}

// A position below 1 shows only the dimension. For dat_list the 1-based position is split x-major
// with peDimY names per x, matching RebuildPEData. Example: peDimY 3 and position 5 give 4/3 = 1
// and 4%3 = 1, so "1,1", the place of d[1,1]. Other lists show position minus 1. The peDimY guard
// avoids dividing by zero.
void ALogicModifyWindow::ShowCoordinates(Widget list, int position) {
    if (position < 1) {
        ShowDimension();
        return;
    }
    std::string text = DimensionText(peDimX, peDimY) + kCoordinatesTitle;
    if (list == dat_list) {
        const int y = peDimY > 0 ? peDimY : 1;
        text += std::to_string((position - 1) / y) + "," + std::to_string((position - 1) % y);
    } else {
        text += std::to_string(position - 1);
    }
    SetLabel(footerLabel, text);
}

// Returns null for dat_list and equ_list, which have no Del button here.
Widget ALogicModifyWindow::DelButtonOf(Widget list) const {
    if (list == ext_list) return extDel;
    if (list == int_list) return intDel;
    return nullptr;
}

// Every list other than the two name lists maps to lastDat.
int* ALogicModifyWindow::LastSelectedOf(Widget list) {
    if (list == ext_list) return &lastExt;
    if (list == int_list) return &lastInt;
    return &lastDat;
}

// Example: with 3 equations and the current one 3, Up is on and Down is off. With no current
// equation (0), both are off.
void ALogicModifyWindow::UpdateUpDown() {
    const int count = ItemCount(equ_list);
    XtSetSensitive(upButton, currentEquation > 1 ? True : False);
    XtSetSensitive(downButton, currentEquation >= 1 && currentEquation < count ? True : False);
}

void ALogicModifyWindow::SelectEquation(int position) {
    SelectQuietly(equ_list, position);
}

// The field is blanked through SetFieldText, because the verify callback refuses edits to an
// insensitive field.
void ALogicModifyWindow::DropRename() {
    SetFieldText(renameField, " ");
    XtSetSensitive(renameField, False);
    XtSetSensitive(renameLabel, False);
}

// Fills every widget from the copy and enables OK, Apply and equation Del. The last item of each
// name list is selected without notification, and the last equation is made current and placed in
// the edit field. ResetExternalBase makes each external name's column its own index.
void ALogicModifyWindow::Load() {
    XtSetSensitive(okButton, True);
    XtSetSensitive(applyButton, True);
    XtSetSensitive(equDel, True);
    peDimX = workingCopy->GetPEX();
    peDimY = workingCopy->GetPEY();
    lastExt = workingCopy->GetExternalCount();
    lastInt = workingCopy->GetInternalCount();
    lastDat = workingCopy->GetPEDataCount();
    renameList = nullptr;
    renamePosition = 0;
    ResetExternalBase();
    const std::pair<Widget, const std::vector<std::string>*> names[] = {
        {ext_list, &workingCopy->GetExternalNames()},
        {int_list, &workingCopy->GetInternalNames()},
    };
    for (const auto& entry : names) {
        SetItems(entry.first, *entry.second);
        const int count = ItemCount(entry.first);
        if (count == 0) continue;
        XtSetSensitive(DelButtonOf(entry.first), True);
        SelectQuietly(entry.first, count);
        ShowPosition(entry.first, count);
    }
    SetItems(dat_list, workingCopy->GetPEDataNames());
    // Position 0 makes the last item the bottom visible one.
    if (ItemCount(dat_list) > 0) XmListSetBottomPos(dat_list, 0);
    SetItems(equ_list, workingCopy->GetEquations());
    const int equations = ItemCount(equ_list);
    currentEquation = equations;
    if (equations > 0) {
        SelectEquation(equations);
        ShowPosition(equ_list, equations);
        XmTextFieldSetString(editField, const_cast<char*>(ItemAt(equ_list, equations).c_str()));
    }
    UpdateUpDown();
    // notify False, so ParallelChanged does not write the value straight back.
    XmToggleButtonSetState(parallelToggle, workingCopy->GetComputeParallel() ? True : False, False);
    ShowDimension();
}

// Example: 3 external names give extColumns {0, 1, 2}, each name pointing at its own column of the
// copied external matrix.
void ALogicModifyWindow::ResetExternalBase() {
    const Matrix* external = workingCopy->GetExternalData();
    externalBase = external != nullptr ? std::make_unique<Matrix>(*external) : nullptr;
    extColumns.resize(static_cast<size_t>(workingCopy->GetExternalCount()));
    std::iota(extColumns.begin(), extColumns.end(), 0);
}

// Resets every list, field, button, column map and counter to the empty state, ready for Load or
// the dimension question.
void ALogicModifyWindow::ClearAll() {
    for (Widget list : {ext_list, int_list, dat_list, equ_list})
        XmListDeleteAllItems(list);
    SetFieldText(renameField, " ");
    XmTextFieldSetString(editField, const_cast<char*>(" "));
    for (Widget off : {extDel, intDel, renameLabel, renameField, equDel, okButton, applyButton,
                       upButton, downButton}) {
        XtSetSensitive(off, False);
    }
    renameList = nullptr;
    renamePosition = 0;
    extColumns.clear();
    externalBase.reset();
    lastExt = lastInt = lastDat = 0;
    currentEquation = 0;
    SetLabel(footerLabel, " ");
}

void ALogicModifyWindow::RefreshModifyWindow() {
    // The copy was read anew: its names are no longer the element's.
    baseIsElements = false;
    ClearAll();
    if (workingCopy->GetPEX() != 0 && workingCopy->GetPEY() != 0 &&
        workingCopy->GetEquationCount() > 0) {
        Load();
    } else {
        OpenDimensionDialog(true);
    }
}

// The dialog is a first question, starting at 0, only while the copy has no PE dimension.
void ALogicModifyWindow::ChangeDimension() {
    OpenDimensionDialog(workingCopy->GetPEX() == 0 || workingCopy->GetPEY() == 0);
}

// Each value ranges from 1 to the copy's width or height. The destroy callback clears peDialog if
// the dialog's shell goes away on its own.
void ALogicModifyWindow::OpenDimensionDialog(bool first) {
    // One question at a time.
    if (peDialog != nullptr) return;
    peDialog = new ModifyTwoValuesDialog(
        shell, first ? "PE-Dimension" : "Alter PE-Dimension", "X-Dimension:", first ? 0 : peDimX, 1,
        workingCopy->GetWidth(), "Y-Dimension:", first ? 0 : peDimY, 1, workingCopy->GetHeight(),
        DimensionResultCallback, this, 1);
    if (peDialog->GetShell() != nullptr) {
        XtAddCallback(peDialog->GetShell(), XmNdestroyCallback, DialogDestroyedCallback, this);
    }
}

void ALogicModifyWindow::ForgetDimensionDialog() {
    if (peDialog != nullptr && peDialog->GetShell() != nullptr) {
        XtRemoveCallback(peDialog->GetShell(), XmNdestroyCallback, DialogDestroyedCallback, this);
    }
    peDialog = nullptr;
}

void ALogicModifyWindow::DialogDestroyedCallback(Widget, XtPointer self, XtPointer) {
    // The dialog went with its shell; it deletes itself.
    Self(self)->peDialog = nullptr;
}

void ALogicModifyWindow::DimensionResult(int cancelled, int x, int y) {
    // The dialog deletes itself after this answer.
    ForgetDimensionDialog();
    if (cancelled) {
        // Without a PE dimension there is nothing to edit.
        if (ItemCount(dat_list) == 0) delete this;
        return;
    }
    peDimX = x;
    peDimY = y;
    RebuildPEData();
}

// Names are generated x-major; for example, 2x2 gives d[0,0], d[0,1], d[1,0], d[1,1]. Any renamed
// PE data names are replaced. The rename row is turned off, and its field is blanked if it
// targeted dat_list, because old positions no longer hold the same names.
void ALogicModifyWindow::RebuildPEData() {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(peDimX) * static_cast<size_t>(peDimY));
    for (int x = 0; x < peDimX; x++) {
        for (int y = 0; y < peDimY; y++)
            names.push_back("d[" + std::to_string(x) + "," + std::to_string(y) + "]");
    }
    XtSetSensitive(renameLabel, False);
    XtSetSensitive(renameField, False);
    XtSetSensitive(extDel, ItemCount(ext_list) > 0 ? True : False);
    XtSetSensitive(intDel, ItemCount(int_list) > 0 ? True : False);
    if (renameList == dat_list) SetFieldText(renameField, " ");
    SetItems(dat_list, names);
    const int count = ItemCount(dat_list);
    if (count > 0) {
        // Offered for renaming as by a click.
        XmListSelectPos(dat_list, count, True);
        ShowPosition(dat_list, count);
    }
    ShowDimension();
}

// Tries "e[n]" or "i[n]" from n = count upward until a name is free. Example: with e[0] and e[2]
// present, count 2 makes e[2] taken, so e[3] is appended. A new external name gets column -1,
// meaning it has no stored bits.
void ALogicModifyWindow::AddName(Widget list) {
    const int count = ItemCount(list);
    if (count == 0) XtSetSensitive(DelButtonOf(list), True);
    const char* prefix = list == ext_list ? "e[" : "i[";
    std::string name;
    for (long n = count;; n++) {
        name = prefix + std::to_string(n) + "]";
        if (!HasItem(list, name)) break;
    }
    AppendItem(list, name);
    if (list == ext_list) extColumns.push_back(-1);
    // Offered for renaming as by a click.
    XmListSelectPos(list, count + 1, True);
    ShowPosition(list, count + 1);
}

// The new selection q is the item before the deleted one; when the first item goes, it is the new
// last item. Example: deleting item 1 of 4 selects 3, and deleting item 3 selects 2. Deleting the
// only item gives q = 0, which turns Del off.
void ALogicModifyWindow::DeleteName(Widget list) {
    const int p = SelectedPosition(list);
    if (p == 0) return;
    const int count = ItemCount(list);
    const int q = p == 1 ? count - 1 : p - 1;
    XmListDeletePos(list, p);
    // extColumns is erased only when it has an entry at that position.
    if (list == ext_list && static_cast<size_t>(p) <= extColumns.size()) {
        extColumns.erase(extColumns.begin() + (p - 1));
    }
    SelectQuietly(list, q);
    ScrollLeft(list);
    // An open rename of any list is dropped: the field would otherwise rename item q of this
    // list with the text of another item.
    DropRename();
    // The list and position are recorded, but the rename field stays off until a name is clicked
    // again.
    renameList = list;
    renamePosition = q;
    *LastSelectedOf(list) = q;
    ShowCoordinates(list, q);
    if (q == 0) {
        if (Widget del = DelButtonOf(list)) XtSetSensitive(del, False);
    } else {
        ShowPosition(list, q);
    }
}

// A double click appends the name to the edit field if the total stays within kMaxEquationLength.
// Otherwise the footer shows kTooLong, and the coordinates are skipped so that the message stays
// visible. A single click moves focus to the rename field.
void ALogicModifyWindow::NameSelected(Widget list, int position, bool doubleClick) {
    ScrollLeft(list);
    // A click on the selected item keeps it selected.
    SelectQuietly(list, position);
    renameList = list;
    renamePosition = position;
    *LastSelectedOf(list) = position;
    const std::string name = ItemAt(list, position);
    SetFieldText(renameField, name.c_str());
    XtSetSensitive(renameField, True);
    XtSetSensitive(renameLabel, True);
    bool tooLong = false;
    if (doubleClick) {
        const std::string text = TextOf(editField);
        if (text.size() + name.size() <= static_cast<size_t>(kMaxEquationLength)) {
            XmTextFieldSetString(editField, const_cast<char*>((text + name).c_str()));
            XmTextFieldSetInsertionPosition(editField, XmTextFieldGetLastPosition(editField));
            Focus(editField);
        } else {
            SetLabel(footerLabel, kTooLong);
            tooLong = true;
        }
    } else {
        Focus(renameField);
    }
    if (!tooLong) ShowCoordinates(list, position);
}

// Blanks are removed first, and a blank-only name is ignored. The bell rings when there is no
// valid target, when the name is already in any of the three lists (including the unchanged name
// itself), or when IsValidName rejects it.
void ALogicModifyWindow::Rename() {
    std::string name = TextOf(renameField);
    RemoveBlanks(name);
    if (name.empty()) return;
    const int count = renameList != nullptr ? ItemCount(renameList) : 0;
    const bool taken =
        HasItem(ext_list, name) || HasItem(int_list, name) || HasItem(dat_list, name);
    if (renamePosition < 1 || renamePosition > count || taken ||
        !D_LogicElem::IsValidName(name.c_str())) {
        RingBell(XtDisplay(renameField));
        return;
    }
    ReplaceItem(renameList, renamePosition, name);
    SelectQuietly(renameList, renamePosition);
    DropRename();
}

void ALogicModifyWindow::EquationSelected(int position) {
    ScrollLeft(equ_list);
    // A click on the current equation keeps it selected.
    SelectEquation(position);
    currentEquation = position;
    UpdateUpDown();
    XmTextFieldSetString(editField, const_cast<char*>(ItemAt(equ_list, position).c_str()));
    Focus(editField);
    ShowDimension();
}

// A blank-only field is ignored; the length limit applies to the unstripped text. A duplicate
// rings the bell, and the list still scrolls to the current equation.
void ALogicModifyWindow::AddEquation() {
    const std::string text = TextOf(editField);
    std::string stripped = text;
    RemoveBlanks(stripped);
    if (stripped.empty()) return;
    if (text.size() > static_cast<size_t>(kMaxEquationLength)) {
        RingBell(XtDisplay(editField));
        return;
    }
    const int count = ItemCount(equ_list);
    if (count == 0) {
        XtSetSensitive(equDel, True);
        XtSetSensitive(okButton, True);
        XtSetSensitive(applyButton, True);
    }
    if (HasItem(equ_list, text)) {
        RingBell(XtDisplay(editField));
    } else {
        // New equations go at the end, as new names do.
        AppendItem(equ_list, text);
        currentEquation = count + 1;
        SelectEquation(currentEquation);
    }
    ShowPosition(equ_list, currentEquation);
    Focus(editField);
    UpdateUpDown();
}

// Chooses the next current equation by the same rule as DeleteName. When the last equation goes,
// OK and Apply turn off, because Prepare would refuse anyway.
void ALogicModifyWindow::DeleteEquation() {
    const int p = SelectedPosition(equ_list);
    if (p == 0) return;
    const int count = ItemCount(equ_list);
    currentEquation = p == 1 ? count - 1 : p - 1;
    XmListDeletePos(equ_list, p);
    SelectEquation(currentEquation);
    ScrollLeft(equ_list);
    UpdateUpDown();
    if (count - 1 == 0) {
        XtSetSensitive(equDel, False);
        XtSetSensitive(okButton, False);
        XtSetSensitive(applyButton, False);
    } else {
        ShowPosition(equ_list, currentEquation);
    }
    Focus(editField);
}

// Swaps the texts of the two items, and the selection follows the moved equation.
void ALogicModifyWindow::MoveEquationUp() {
    const int count = ItemCount(equ_list);
    if (currentEquation <= 1 || currentEquation > count) return;
    const std::string above = ItemAt(equ_list, currentEquation - 1);
    const std::string moved = ItemAt(equ_list, currentEquation);
    ReplaceItem(equ_list, currentEquation - 1, moved);
    ReplaceItem(equ_list, currentEquation, above);
    currentEquation--;
    SelectEquation(currentEquation);
    UpdateUpDown();
    ShowPosition(equ_list, currentEquation);
}

void ALogicModifyWindow::MoveEquationDown() {
    const int count = ItemCount(equ_list);
    if (currentEquation < 1 || currentEquation >= count) return;
    const std::string below = ItemAt(equ_list, currentEquation + 1);
    const std::string moved = ItemAt(equ_list, currentEquation);
    ReplaceItem(equ_list, currentEquation + 1, moved);
    ReplaceItem(equ_list, currentEquation, below);
    currentEquation++;
    SelectEquation(currentEquation);
    UpdateUpDown();
    ShowPosition(equ_list, currentEquation);
}

// Replaces the current equation with the field's text; only an empty field is ignored. A
// duplicate, or a list with no current equation, rings the bell. On an empty list the text becomes
// equation 1 and OK and Apply turn on.
void ALogicModifyWindow::EditEntered() {
    const std::string text = TextOf(editField);
    if (text.empty()) return;
    if (text.size() > static_cast<size_t>(kMaxEquationLength)) {
        RingBell(XtDisplay(editField));
        return;
    }
    const int count = ItemCount(equ_list);
    if (count > 0) {
        if (HasItem(equ_list, text) || currentEquation < 1 || currentEquation > count) {
            RingBell(XtDisplay(editField));
        } else {
            ReplaceItem(equ_list, currentEquation, text);
        }
    } else {
        AppendItem(equ_list, text);
        currentEquation = 1;
        XtSetSensitive(equDel, True);
        XtSetSensitive(okButton, True);
        XtSetSensitive(applyButton, True);
    }
    SelectEquation(currentEquation);
    UpdateUpDown();
}

// Written straight into the copy, so Cancel still discards it along with the copy.
void ALogicModifyWindow::ParallelChanged(int set) {
    workingCopy->SetComputeParallel(set);
}

// Returns false only when the copy rejects the PE dimension. The element's current external bits
// replace externalBase when three conditions hold: the copy still mirrors the element's names, the
// X dimension matches, and the bits differ from the snapshot, meaning the external-data window
// applied something since.
bool ALogicModifyWindow::Store() {
    if (!workingCopy->SetPEDimension(peDimX, peDimY)) return false;
    workingCopy->SetPEDataNames(Items(dat_list));
    // The bits are the external-data window's business: what it applied since the copy was
    // taken is kept. Each name keeps its own column.
    const Matrix* from = externalBase.get();
    ALogicElem* logic = dynamic_cast<ALogicElem*>(element);
    if (logic != nullptr && baseIsElements && from != nullptr) {
        const Matrix* current = logic->GetData().GetExternalData();
        if (current != nullptr && current->GetDimX() == from->GetDimX() &&
            (externalSnapshot == nullptr || *current != *externalSnapshot)) {
            from = current;
        }
    }
    workingCopy->SetExternalNames(Items(ext_list), from, extColumns);
    workingCopy->SetInternalNames(Items(int_list));
    workingCopy->SetEquations(Items(equ_list));
    return true;
}

// With no equations it returns false silently. A failed Store rings the bell. A compile error goes
// to the copy's error sink, and anything other than kLogicCompiled stops OK and Apply.
bool ALogicModifyWindow::Prepare() {
    ShowDimension();
    if (ItemCount(equ_list) == 0) return false;
    if (!Store()) {
        RingBell(XtDisplay(shell));
        return false;
    }
    return workingCopy->CompileEquations() == kLogicCompiled;
}

void ALogicModifyWindow::OkPressed() {
    if (Prepare()) Ok();
}

void ALogicModifyWindow::ApplyPressed() {
    if (Prepare()) Apply();
}

// The snapshot is renewed so the next Store compares against what has just been stored. The column
// map is passed on only when it still refers to the element's old names.
void ALogicModifyWindow::StoreCopy() {
    // Reached through the element: a load may have replaced its data.
    ALogicElem* logic = dynamic_cast<ALogicElem*>(element);
    if (logic == nullptr) {
        if (logicData != nullptr) *logicData = *workingCopy;
        return;
    }
    logic->GetData() = *workingCopy;
    const Matrix* external = logic->GetData().GetExternalData();
    externalSnapshot = external != nullptr ? std::make_unique<Matrix>(*external) : nullptr;
    // The external-data window's columns are the element's old ones: its edits not yet applied
    // follow their names as the stored bits did. Names of data read into the copy have none.
    const std::vector<int> moved = baseIsElements ? extColumns : std::vector<int>();
    // The element now holds the list's names in list order.
    baseIsElements = true;
    ResetExternalBase();
    logic->UpdateExternalDataWindow(moved);
    logic->RedrawShowDataWindows();
}

// equation is 0-based and the list item 1-based. The edit field receives the copy's text of that
// equation, the one compiled, with the cursor at the error position. An out-of-range equation only
// shows the message in the footer.
void ALogicModifyWindow::ShowEquationError(const char* message, int equation, int position) {
    const int item = equation + 1;
    if (item >= 1 && item <= ItemCount(equ_list)) {
        SelectEquation(item);
        currentEquation = item;
        const std::vector<std::string>& equations = workingCopy->GetEquations();
        const char* text = equation < static_cast<int>(equations.size())
                               ? equations[static_cast<size_t>(equation)].c_str()
                               : "";
        XmTextFieldSetString(editField, const_cast<char*>(text));
        ShowPosition(equ_list, item);
        XmTextFieldSetInsertionPosition(editField, position);
        Focus(editField);
        UpdateUpDown();
    }
    SetLabel(footerLabel, message != nullptr ? message : " ");
}
