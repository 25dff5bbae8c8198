/*
 * Edits an element's name and comment in a non-modal dialog with OK, Apply and Cancel buttons. The
 * constructor builds both fields from the element's current texts and pops up the shell. OK and
 * Apply pass the texts through leading-blank checks and then hand them to the element through
 * GiveTexts. The dialog owns itself: OK, Cancel and the destruction of its shell each end in
 * delete this. The destructor tears down the shell and detaches the dialog from the element, so no
 * member may be used after any of these returns.
 */
#include "editors/SetNameDialog.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/LabelG.h>
#include <Xm/TextF.h>

#include "editors/DialogShell.h"
#include "editors/EditorHost.h"
#include "model/elements/AElement.h"
#include "model/elements/ElementChange.h"
#include "model/elements/ElementType.h"
#include "toolkit/ActionArea.h"
#include "toolkit/Bell.h"
#include "toolkit/DialogKeys.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/OwnedXtString.h"

namespace {

// Maximum number of characters the name field accepts.
const int kNameLength = 10;
// Maximum number of characters the comment field accepts; kCommentColumns only sets its visible
// width.
const int kCommentLength = 100;
const int kCommentColumns = 60;

// Xt trampolines: the client data registered with each callback is the dialog itself, cast back
// here.
void OkCallback(Widget, XtPointer self, XtPointer) {
    static_cast<SetNameDialog*>(self)->Ok();
}

void ApplyCallback(Widget, XtPointer self, XtPointer) {
    static_cast<SetNameDialog*>(self)->Apply();
}

void CancelCallback(Widget, XtPointer self, XtPointer) {
    static_cast<SetNameDialog*>(self)->Cancel();
}

void LosingFocusCallback(Widget field, XtPointer self, XtPointer) {
    static_cast<SetNameDialog*>(self)->LosingFocus(field);
}

// Copies the field's text into a std::string; a null result from Motif gives an empty string.
std::string FieldText(Widget field) {
    OwnedXtString text(XmTextFieldGetString(field));
    return text.Get() != nullptr ? text.Get() : "";
}

void SetFieldText(Widget field, const std::string& text) {
    // XmTextFieldSetString takes a non-const char pointer, hence the cast.
    XmTextFieldSetString(field, const_cast<char*>(text.c_str()));
}

Widget CreateField(Widget parent, Widget above, const char* labelName, int maxLength,
                   const std::string& text) {
    // The label sits at the top of the form when there is no widget above, otherwise under that
    // widget. The text field that is returned goes under its label and stretches across the form.
    Widget label = XtVaCreateManagedWidget(labelName, xmLabelGadgetClass, parent, XmNleftAttachment,
                                           XmATTACH_FORM, XmNleftOffset, 5, XmNtopAttachment,
                                           above != nullptr ? XmATTACH_WIDGET : XmATTACH_FORM,
                                           XmNtopWidget, above, XmNtopOffset, 5, nullptr);
    return XtVaCreateManagedWidget(
        "Text", xmTextFieldWidgetClass, parent, XmNmaxLength, maxLength, XmNvalue, text.c_str(),
        XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 5, XmNrightAttachment, XmATTACH_FORM,
        XmNrightOffset, 5, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, label, nullptr);
}

} // namespace

std::string WithoutLeadingBlanks(const std::string& text) {
    // Only spaces count as blanks and trailing ones stay, so " a " gives "a ". An all-blank or
    // empty text gives an empty string.
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

NameCheck CheckNameAndComment(const std::string& name, const std::string& comment,
                              const char* typeName) {
    // Starts accepted with the texts unchanged. Every correction below replaces a text and
    // withdraws acceptance, so Ok can show the corrected texts instead of storing them.
    NameCheck check = {name, comment, true};
    const std::string trimmedName = WithoutLeadingBlanks(name);
    // A blank name falls back to the type name: "   " becomes typeName and is rejected. "  Foo"
    // becomes "Foo" and is also rejected, so a second OK press is needed.
    if (trimmedName.empty()) {
        check.name = typeName;
        check.accepted = false;
    } else if (trimmedName != name) {
        check.name = trimmedName;
        check.accepted = false;
    }
    // A comment of blanks only is kept as it is.
    const std::string trimmedComment = WithoutLeadingBlanks(comment);
    // " x" becomes "x" and is rejected, while "   " stays accepted as it is.
    if (!trimmedComment.empty() && trimmedComment != comment) {
        check.comment = trimmedComment;
        check.accepted = false;
    }
    return check;
}

SetNameDialog::SetNameDialog(AElement* edited)
    : shell(nullptr), nameField(nullptr), commentField(nullptr), element(edited) {
    const std::string title = std::string("Set Name - ") + GetTypeName(element->GetType());
    shell = CreateDialogShell(GetElementParentShell(*element), title.c_str(), nullptr, false,
                              CancelCallback, this);
    // If the shell is destroyed from elsewhere, ShellDestroyed runs and deletes the dialog.
    XtAddCallback(shell, XmNdestroyCallback, ShellDestroyedCallback, this);

    // The forms are created unmanaged and managed only once their children are in place.
    Widget form = XtVaCreateWidget("form", xmFormWidgetClass, shell, XmNmarginHeight, 3,
                                   XmNmarginWidth, 3, nullptr);
    Widget frame = XtVaCreateManagedWidget("data_frame", xmFrameWidgetClass, form, nullptr);
    Widget dataForm = XtVaCreateWidget("data_form", xmFormWidgetClass, frame, nullptr);
    nameField = CreateField(dataForm, nullptr, "Name:", kNameLength, element->GetName());
    commentField =
        CreateField(dataForm, nameField, "Comment:", kCommentLength, element->GetComment());
    XtVaSetValues(commentField, XmNcolumns, kCommentColumns, nullptr);
    // Ties the comment field to the data form's bottom with a 5-pixel offset, closing the chain of
    // attachments from top to bottom.
    Attach(commentField).Bottom(ToForm(5));
    XtManageChild(dataForm);

    const ActionAreaRow rows[] = {
        {"OK", OkCallback, this},
        {"Apply", ApplyCallback, this},
        {"Cancel", CancelCallback, this},
    };
    Widget actionArea = CreateActionArea(form, rows, XtNumber(rows));
    // The frame fills the form above the action area, which is pinned to the bottom.
    Attach(frame).Left(ToForm(2)).Right(ToForm(2)).Top(ToForm(2)).Bottom(ToWidget(actionArea));
    Attach(actionArea).Left(ToForm()).Right(ToForm()).Bottom(ToForm());
    XtManageChild(form);

    for (Widget field : {nameField, commentField}) {
        XtAddCallback(field, XmNlosingFocusCallback, LosingFocusCallback, this);
        // The text field activates on Return and KP_Enter; OK is the default button as well,
        // which must not be pressed a second time.
        XtAddCallback(field, XmNactivateCallback, OkCallback, this);
        KeepReturnInField(field);
    }

    XtManageChild(shell);
    XtRealizeWidget(shell);
    // XtGrabNone leaves the rest of the application usable while the dialog is open.
    XtPopup(shell, XtGrabNone);
    FixShellSize(shell);
}

SetNameDialog::~SetNameDialog() {
    // No focus change of the fields may reach the dialog once it is gone.
    for (Widget field : {nameField, commentField}) {
        XtRemoveCallback(field, XmNlosingFocusCallback, LosingFocusCallback, this);
        XtRemoveCallback(field, XmNactivateCallback, OkCallback, this);
    }
    // The shell is null when ShellDestroyed already runs. The destroy callback is removed first,
    // so destroying the shell here does not delete the dialog a second time.
    if (shell != nullptr) {
        XtRemoveCallback(shell, XmNdestroyCallback, ShellDestroyedCallback, this);
        XtDestroyWidget(shell);
    }
    element->DetachView(this);
}

void SetNameDialog::Ok() {
    const NameCheck check = CheckNameAndComment(FieldText(nameField), FieldText(commentField),
                                                GetTypeName(element->GetType()));
    // On rejection the fields show the corrected texts and the bell rings. The dialog stays open,
    // and a second OK with these texts passes.
    if (!check.accepted) {
        SetFieldText(nameField, check.name);
        SetFieldText(commentField, check.comment);
        RingBell(XtDisplay(shell));
        return;
    }
    // A comment of blanks only passes, but the file keeps no leading blanks: the element gets
    // what a reload gives back.
    GiveTexts(check.name, WithoutLeadingBlanks(check.comment));
    // The dialog is gone after this; nothing may touch its members.
    delete this;
}

void SetNameDialog::Apply() {
    // Apply trims without rejecting: a blank name is given as an empty name, not as the type name,
    // and the dialog stays open.
    const std::string name = WithoutLeadingBlanks(FieldText(nameField));
    const std::string comment = WithoutLeadingBlanks(FieldText(commentField));
    SetFieldText(nameField, name);
    SetFieldText(commentField, comment);
    GiveTexts(name, comment);
}

void SetNameDialog::Cancel() {
    delete this;
}

// Runs when either field loses focus. A blank name becomes the type name; otherwise leading blanks
// are removed, so in the comment field a blank-only text becomes empty. Either correction rings
// the bell.
void SetNameDialog::LosingFocus(Widget field) {
    const std::string text = FieldText(field);
    const std::string trimmed = WithoutLeadingBlanks(text);
    if (trimmed.empty() && field == nameField) {
        SetFieldText(field, GetTypeName(element->GetType()));
        RingBell(XtDisplay(field));
    } else if (trimmed != text) {
        SetFieldText(field, trimmed);
        RingBell(XtDisplay(field));
    }
}

void SetNameDialog::GiveTexts(const std::string& name, const std::string& comment) {
    StoredHeader item(*element);
    // Both texts are set inside one ApplyChange call on the element's stored header item.
    ApplyChange(item, [&] {
        element->SetName(name.c_str());
        element->SetComment(comment.c_str());
    });
    // The icon and drawing are refreshed so the element shows its new texts at once.
    element->UpdateIcon();
    element->Draw();
}

void SetNameDialog::ShellDestroyedCallback(Widget, XtPointer self, XtPointer) {
    static_cast<SetNameDialog*>(self)->ShellDestroyed();
}

void SetNameDialog::ShellDestroyed() {
    // The shell is already being destroyed; clearing the pointer keeps the destructor from
    // destroying it again.
    shell = nullptr;
    delete this;
}
