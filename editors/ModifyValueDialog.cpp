/*
 * Asks for one integer. The constructor builds a single multi-line row with no divisor flag,
 * watches the field and shows the dialog. ReadValues and Answer handle only the first value and
 * ignore the second slot.
 */
#include "editors/ModifyValueDialog.h"

#include "editors/NumberDialogParts.h"

ModifyValueDialog::ModifyValueDialog(Widget parent, const char* title, const char* labelText,
                                     int32_t value, int32_t minimum, int32_t maximum,
                                     ValueCallback resultCallback, void* clientData)
    : NumberDialog(parent, title), label(nullptr), field(nullptr), callback(resultCallback),
      max(maximum), min(minimum), characters(FieldCharacters(maximum)), client(clientData),
      given(Given(value, maximum)) {
    Widget rowColumn = CreateForm(1);
    // true lets the label break at "\n", and divisor 0 turns the divide-the-maximum rule off.
    field = CreateRow(rowColumn, "label1", labelText, true, &label, characters, given.shown, min,
                      max, 0);
    WatchEdits(field, &given);
    Show();
}

int ModifyValueDialog::ReadValues(int32_t* value1, int32_t*) {
    if (!ReadNumberField(field, given.shown, min, max, 0, value1)) return 0;
    *value1 = AnswerFor(given, *value1);
    return 1;
}

void ModifyValueDialog::Answer(int cancelled, int value1, int) {
    callback(cancelled, value1, client);
}
