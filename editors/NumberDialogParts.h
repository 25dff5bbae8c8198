#pragma once

// The parts the one-value and the two-value number dialogs share: the width of a field, the
// layout of the dialog, showing it and the check of its OK.

#include <X11/Intrinsic.h>

#include <cstdint>

// Characters of a field: the number of decimal digits of its maximum (1 for a maximum below 1,
// which no caller passes).
int16_t FieldCharacters(int32_t max);

// Builds the dialog's "form" in shell: "frame" with "rowcolumn1" (returned; the caller adds a
// label and a field per value), "Helpseparator" and the action area "OK" / "Cancel".
Widget CreateNumberDialogForm(Widget shell, int values, XtCallbackProc ok, XtCallbackProc cancel,
                              XtPointer client);

// One row of rowcolumn1: the label gadget "label1" or "label2" (lines broken at "\n" when
// multiline) and a ReadInt field whose Return calls ok. Returns the field's form.
Widget CreateNumberRow(Widget rowColumn, const char* labelName, const char* text, bool multiline,
                       Widget* label, int16_t characters, int32_t value, int32_t min, int32_t max,
                       int32_t divisor, XtCallbackProc ok, XtPointer client);

// Centres the shell over its parent, pops it up with an exclusive grab and fixes its size.
void ShowNumberDialog(Widget shell);

// OK's reading of a field made with these limits and shown value: 1 and the value when it is valid
// and, with the divisor flag, divides max. A valid value that does not divide max is corrected as
// Return corrects it (the next divisor, with the bell) and 0 is returned; an invalid text gives 0
// and changes nothing.
int ReadNumberField(Widget field, int32_t shown, int32_t min, int32_t max, int32_t divisor,
                    int32_t* value);

// A value a dialog was given for a field. One above the field's maximum (a time or a size read from
// a file) is shown as the maximum; OK on the field as shown, its text never changed, answers the
// value given, so that OK on a value as it was shown never changes it.
struct GivenValue {
    int32_t given;
    int32_t shown; // the field's first text and fallback
    bool edited;   // the field's text has changed since the dialog was made
};
GivenValue Given(int32_t value, int32_t max);
// Sets given->edited at the field's first change; given must outlive the field.
void WatchEdits(Widget field, GivenValue* given);
// What OK answers for a field that read as read.
int32_t AnswerFor(const GivenValue& given, int32_t read);
