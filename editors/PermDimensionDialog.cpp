/*
 * Shows a non-modal dialog that resizes the planes of a PERM element: four ReadInt fields, filled
 * from input and output plane 0. OK reads all four fields and asks for confirmation. After yes it
 * gives every input and output plane the new size, removes the element's connections and refreshes
 * its data windows. The object deletes itself on OK, on Cancel or when its shell is destroyed.
 * deletedFlag carries word out of the destructor while the confirmation question waits, and the
 * removal of the destroy callback keeps the dialog from being deleted twice.
 */
#include "editors/PermDimensionDialog.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/LabelG.h>
#include <Xm/RowColumn.h>

#include <cstdint>
#include <iostream>

#include "editors/DialogShell.h"
#include "editors/EditorHost.h"
#include "model/elements/APermElem.h"
#include "model/elements/ElementChange.h"
#include "model/elements/ElementUi.h"
#include "model/elements/MessageKind.h"
#include "toolkit/ActionArea.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/ReadInt.h"

namespace {

const int32_t kMinDimension = 1;
const int32_t kMaxDimension = 65536;
// The range allows up to 65536, but the field's width limits what can be typed.
const int32_t kFieldCharacters = 4; // so typing reaches 9999; the arrows cannot pass it either

// When ReadIntPressHitCorrection reports true for this press, Ok is not called.
void OkCallback(Widget w, XtPointer self, XtPointer call) {
    if (ReadIntPressHitCorrection(w, call)) return;
    static_cast<PermDimensionDialog*>(self)->Ok();
}

// Also serves as the shell's close callback, passed in BuildWidgets.
void CancelCallback(Widget, XtPointer self, XtPointer) {
    static_cast<PermDimensionDialog*>(self)->Cancel();
}

Widget CreateLabel(Widget parent, const char* name, const char* text) {
    OwnedXmString string(text);
    return XtVaCreateManagedWidget(name, xmLabelGadgetClass, parent, XmNlabelString, string.Get(),
                                   nullptr);
}

Widget CreateRowColumn(Widget parent, const char* name, unsigned char orientation) {
    return XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, parent, XmNorientation,
                                   orientation, XmNentryAlignment, XmALIGNMENT_BEGINNING, nullptr);
}

// A row " x: " or " y: " and its field.
Widget CreateDimensionRow(Widget parent, const char* name, const char* text, int32_t value,
                          XtPointer self) {
    Widget row = CreateRowColumn(parent, name, XmHORIZONTAL);
    CreateLabel(row, "dim_label", text);
    return CreateReadInt(row, ReadIntOptions()
                                  .Size(kFieldCharacters, kFieldCharacters)
                                  .Value(value)
                                  .Range(kMinDimension, kMaxDimension)
                                  .OnActivate(OkCallback, self));
}

} // namespace

// The ViewRequest is not used. Without an APermElem or a top-level shell, no dialog is made and
// null is returned.
ElementView* PermDimensionDialog::Make(AElement& element, const ViewRequest&) {
    EditorHost* host = GetEditorHost();
    APermElem* perm = dynamic_cast<APermElem*>(&element);
    if (perm == nullptr || host == nullptr || host->GetTopLevel() == nullptr) {
        std::cerr << "PermDimensionDialog::Make: no PERM element or top-level shell" << std::endl;
        return nullptr;
    }
    return new PermDimensionDialog(perm);
}

// Without a top-level shell no widgets are built and shell stays null, so a later Ok returns at
// once.
PermDimensionDialog::PermDimensionDialog(APermElem* owner)
    : shell(nullptr), inputX(nullptr), inputY(nullptr), outputX(nullptr), outputY(nullptr),
      element(owner), deletedFlag(nullptr) {
    EditorHost* host = GetEditorHost();
    Widget parent = host != nullptr ? host->GetTopLevel() : nullptr;
    if (parent == nullptr) {
        std::cerr << "PermDimensionDialog::PermDimensionDialog: no top-level shell" << std::endl;
        return;
    }
    BuildWidgets(parent);
}

// Setting the flag tells an Ok that waits on its question that this object is gone. The destroy
// callback is removed first so that destroying the shell does not delete this a second time.
PermDimensionDialog::~PermDimensionDialog() {
    if (deletedFlag != nullptr) *deletedFlag = true;
    if (shell != nullptr) {
        XtRemoveCallback(shell, XmNdestroyCallback, ShellDestroyedCallback, this);
        XtDestroyWidget(shell);
    }
    element->DetachView(this);
}

void PermDimensionDialog::BuildWidgets(Widget parent) {
    // CancelCallback handles the window-manager close, so closing the window ends the dialog like
    // Cancel.
    shell =
        CreateDialogShell(parent, "Change Dimension - Perm", nullptr, false, CancelCallback, this);
    // If the shell is destroyed some other way, the dialog deletes itself.
    XtAddCallback(shell, XmNdestroyCallback, ShellDestroyedCallback, this);
    Widget form = XtVaCreateWidget("form", xmFormWidgetClass, shell, XmNmarginHeight, 3,
                                   XmNmarginWidth, 3, nullptr);
    Widget frame = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, form, nullptr);
    // With a fraction base of 2, position 1 splits the form in half: input on the left, output on
    // the right.
    Widget valueForm = XtVaCreateManagedWidget("value_form", xmFormWidgetClass, frame,
                                               XmNfractionBase, 2, nullptr);
    Widget inFrame = XtVaCreateManagedWidget(
        "in_frame", xmFrameWidgetClass, valueForm, XmNleftAttachment, XmATTACH_FORM,
        XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 1, XmNtopAttachment, XmATTACH_FORM,
        XmNbottomAttachment, XmATTACH_FORM, nullptr);
    Widget outFrame = XtVaCreateManagedWidget(
        "out_frame", xmFrameWidgetClass, valueForm, XmNleftAttachment, XmATTACH_POSITION,
        XmNleftPosition, 1, XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_FORM,
        XmNbottomAttachment, XmATTACH_FORM, nullptr);

    Widget inRows = CreateRowColumn(inFrame, "in_rc", XmVERTICAL);
    CreateLabel(inRows, "in_label", "Input:");
    // The fields start from plane 0 only, even though OK later applies the sizes to every plane.
    inputX = CreateDimensionRow(inRows, "xi_dim_rc", " x: ", element->GetInputPlaneWidth(0), this);
    inputY = CreateDimensionRow(inRows, "yi_dim_rc", " y: ", element->GetInputPlaneHeight(0), this);
    Widget outRows = CreateRowColumn(outFrame, "out_rc", XmVERTICAL);
    CreateLabel(outRows, "out_label", "Output:");
    outputX =
        CreateDimensionRow(outRows, "xo_dim_rc", " x: ", element->GetOutputPlaneWidth(0), this);
    outputY =
        CreateDimensionRow(outRows, "yo_dim_rc", " y: ", element->GetOutputPlaneHeight(0), this);

    const ActionAreaRow rows[] = {
        {"OK", OkCallback, this},
        {"Cancel", CancelCallback, this},
    };
    Widget actionArea = CreateActionArea(form, rows, XtNumber(rows));
    Attach(frame).Left(ToForm()).Right(ToForm()).Top(ToForm()).Bottom(ToWidget(actionArea));
    Attach(actionArea).Left(ToForm()).Right(ToForm()).Bottom(ToForm());
    XtManageChild(form);
    // XtGrabNone leaves the other windows usable while the dialog is up.
    XtPopup(shell, XtGrabNone);
    XtRealizeWidget(shell);
    FixShellSize(shell);
}

void PermDimensionDialog::Ok() {
    // A second OK while the question waits is the same request.
    if (deletedFlag != nullptr || shell == nullptr) return;
    int32_t xi = 0, yi = 0, xo = 0, yo = 0;
    // If any field is unreadable, OK stops with no message and the dialog stays open.
    if (!ReadIntGetValue(inputX, &xi) || !ReadIntGetValue(inputY, &yi) ||
        !ReadIntGetValue(outputX, &xo) || !ReadIntGetValue(outputY, &yo)) {
        return;
    }
    bool deleted = false;
    // deletedFlag points at this local; the destructor sets it if the object is deleted during
    // Ask's nested wait.
    deletedFlag = &deleted;
    const int answer = GetElementUi().Ask(kMessageYesNo, "Warning",
                                          "All data of the element will be lost!\nContinue?");
    // The element, and with it this dialog, may have gone while the question waited.
    if (deleted) return;
    // From here no question is waiting, so the guards in Ok and Cancel apply no longer.
    deletedFlag = nullptr;
    if (answer == kResultYes) {
        // The plane sizes, the removal of connections and DimensionChanged all run inside one
        // ApplyChange on a StoredElement of the element.
        StoredElement item(*element);
        ApplyChange(item, [&] {
            // Every input plane gets (xi, yi) and every output plane gets (xo, yo).
            for (int i = 0; i < element->GetInputCount(); i++)
                element->SetInputPlaneSize(i, xi, yi);
            for (int i = 0; i < element->GetOutputCount(); i++)
                element->SetOutputPlaneSize(i, xo, yo);
            element->DeleteConnections();
            element->DimensionChanged();
        });
        element->RefreshShowDataWindows();
    }
    // The dialog ends after No as well as after Yes.
    delete this;
}

void PermDimensionDialog::Cancel() {
    // While the question waits, its answer ends the dialog.
    if (deletedFlag != nullptr) return;
    delete this;
}

// shell is set to null first, so the destructor neither removes the callback from nor destroys a
// shell that is already going.
void PermDimensionDialog::ShellDestroyedCallback(Widget, XtPointer self, XtPointer) {
    PermDimensionDialog* dialog = static_cast<PermDimensionDialog*>(self);
    dialog->shell = nullptr;
    delete dialog;
}
