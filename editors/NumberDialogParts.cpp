/*
 * Provides the building blocks of the number dialogs. CreateNumberDialogForm lays out the dialog,
 * CreateNumberRow adds one label and field per value, and ShowNumberDialog pops the dialog up. On
 * OK, ReadNumberField checks each field. The GivenValue record, filled by Given, is set by
 * WatchEdits when the text changes and read by AnswerFor, so an untouched field answers the value
 * the dialog was given.
 */
#include "editors/NumberDialogParts.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/LabelG.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/TextF.h>

#include "editors/DialogShell.h"
#include "toolkit/ActionArea.h"
#include "toolkit/Bell.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/OwnedXtString.h"
#include "toolkit/ReadInt.h"
#include "toolkit/ReadIntRule.h"
#include "toolkit/WidgetHelpers.h"

// Counts decimal digits by dividing by 10 until the remainder is below 10. For example, 65536
// gives 5, 9 gives 1, and 0 or a negative maximum gives 1.
int16_t FieldCharacters(int32_t max) {
    int16_t digits = 1;
    for (int32_t rest = max; rest >= 10; rest /= 10)
        digits++;
    return digits;
}

// The form is created unmanaged and managed only after its children and attachments are in place.
Widget CreateNumberDialogForm(Widget shell, int values, XtCallbackProc ok, XtCallbackProc cancel,
                              XtPointer client) {
    Widget form = XtVaCreateWidget("form", xmFormWidgetClass, shell, XmNmarginHeight, 3,
                                   XmNmarginWidth, 3, nullptr);
    Widget frame =
        XtVaCreateManagedWidget("frame", xmFrameWidgetClass, form, XmNmarginWidth, 5, nullptr);
    // Horizontal column packing fills one row per value: labels left, fields right.
    Widget rowColumn = XtVaCreateManagedWidget(
        "rowcolumn1", xmRowColumnWidgetClass, frame, XmNorientation, XmHORIZONTAL, XmNpacking,
        XmPACK_COLUMN, XmNnumColumns, values, XmNisAligned, True, XmNentryAlignment,
        XmALIGNMENT_CENTER, XmNadjustLast, False, nullptr);
    Widget separator = XtVaCreateManagedWidget("Helpseparator", xmSeparatorWidgetClass, form,
                                               XmNheight, 5, XmNseparatorType, XmNO_LINE, nullptr);
    const ActionAreaRow rows[] = {
        {"OK", ok, client},
        {"Cancel", cancel, client},
    };
    Widget actionArea = CreateActionArea(form, rows, XtNumber(rows));
    // The frame is pinned from the top down to the separator, the separator sits on the action
    // area, and the action area sits on the form's bottom edge.
    Attach(frame).Left(ToForm()).Right(ToForm()).Top(ToForm()).Bottom(ToWidget(separator));
    Attach(separator).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(actionArea));
    Attach(actionArea).Left(ToForm()).Right(ToForm()).Bottom(ToForm());
    XtManageChild(form);
    return rowColumn;
}

Widget CreateNumberRow(Widget rowColumn, const char* labelName, const char* text, bool multiline,
                       Widget* label, int16_t characters, int32_t value, int32_t min, int32_t max,
                       int32_t divisor, XtCallbackProc ok, XtPointer client) {
    // XmStringCreateLtoR breaks the text into lines at "\n"; the localized form keeps it as one
    // line.
    OwnedXmString string(multiline ? XmStringCreateLtoR(const_cast<char*>(text),
                                                        const_cast<char*>(XmFONTLIST_DEFAULT_TAG))
                                   : XmStringCreateLocalized(const_cast<char*>(text)));
    *label = XtVaCreateManagedWidget(labelName, xmLabelGadgetClass, rowColumn, XmNlabelString,
                                     string.Get(), nullptr);
    // Any nonzero divisor flag switches on DividingMax, and the field is sized for exactly the
    // characters of its maximum.
    return CreateReadInt(rowColumn, ReadIntOptions()
                                        .Size(characters, characters)
                                        .Value(value)
                                        .Range(min, max)
                                        .DividingMax(divisor != 0)
                                        .OnActivate(ok, client));
}

void ShowNumberDialog(Widget shell) {
    // Realized first, so that centring can map the window even under an unrealized parent.
    XtRealizeWidget(shell);
    CentreOverParent(shell);
    // With the exclusive grab, pointer and key input go only to this popup until it comes down.
    XtPopup(shell, XtGrabExclusive);
    // The size is fixed only after the popup, when the shell has its laid-out size.
    FixShellSize(shell);
}

int ReadNumberField(Widget field, int32_t shown, int32_t min, int32_t max, int32_t divisor,
                    int32_t* value) {
    int32_t v = 0;
    // An unreadable text returns 0 at once, leaving the field and *value untouched.
    if (!ReadIntGetValue(field, &v)) return 0;
    // A valid number that does not divide max is checked again from the field's current text under
    // the field's own limits. The corrected value is written back and the bell rings as many times
    // as the check asks.
    if (divisor && !DividesMax(v, max)) {
        OwnedXtString current(XmTextFieldGetString(ReadIntGetText(field)));
        const ReadIntLimits limits = {min, max, divisor, FieldCharacters(max)};
        const ReadIntOutcome outcome = ReadIntCheck(current.Get(), limits, shown);
        ReadIntSetValue(field, outcome.value);
        for (int i = 0; i < outcome.bells; i++)
            RingBell(XtDisplay(field));
        return 0;
    }
    *value = v;
    return 1;
}

GivenValue Given(int32_t value, int32_t max) {
    // For example, value 100000 with max 65536 is shown as 65536 but kept as 100000, and edited
    // starts false.
    return {value, value > max ? max : value, false};
}

namespace {

void TextChanged(Widget, XtPointer given, XtPointer) {
    // Any change to the text sets edited, and nothing resets it afterwards.
    static_cast<GivenValue*>(given)->edited = true;
}

} // namespace

void WatchEdits(Widget field, GivenValue* given) {
    XtAddCallback(ReadIntGetText(field), XmNvalueChangedCallback, TextChanged, given);
}

int32_t AnswerFor(const GivenValue& given, int32_t read) {
    // For example, given 100000 and shown 65536: an untouched field that reads 65536 answers
    // 100000. If the user edits the text and types 65536 again, edited is true and the answer is
    // 65536.
    return !given.edited && read == given.shown ? given.given : read;
}
