/*
 * Asks for two integers. The constructor builds two rows in the NumberDialog form, watches each
 * field for edits, and shows the dialog. On OK, ReadValues checks both fields and maps each
 * reading back to the given value where that applies. Answer passes the result and the client
 * pointer to the element's callback.
 */
#include "editors/ModifyTwoValuesDialog.h"

#include "editors/NumberDialogParts.h"

// Each field is as wide as its own maximum has digits, and each GivenValue shows a value above its
// maximum as that maximum.
ModifyTwoValuesDialog::ModifyTwoValuesDialog(
    Widget parent, const char* title, const char* label1Text, int32_t value1, int32_t minimum1,
    int32_t maximum1, const char* label2Text, int32_t value2, int32_t minimum2, int32_t maximum2,
    TwoValuesCallback resultCallback, void* clientData, int32_t divisorFlag)
    : NumberDialog(parent, title), label1(nullptr), label2(nullptr), field1(nullptr),
      field2(nullptr), callback(resultCallback), max1(maximum1), min1(minimum1), max2(maximum2),
      min2(minimum2), divisor(divisorFlag), characters1(FieldCharacters(maximum1)),
      characters2(FieldCharacters(maximum2)), client(clientData), given1(Given(value1, maximum1)),
      given2(Given(value2, maximum2)) {
    Widget rowColumn = CreateForm(2);
    field1 = CreateRow(rowColumn, "label1", label1Text, false, &label1, characters1, given1.shown,
                       min1, max1, divisor);
    field2 = CreateRow(rowColumn, "label2", label2Text, false, &label2, characters2, given2.shown,
                       min2, max2, divisor);
    WatchEdits(field1, &given1);
    WatchEdits(field2, &given2);
    Show();
}

// Returns 0 while either field is unreadable or, with the divisor flag, does not divide its
// maximum; the caller is then expected to keep the dialog open.
int ModifyTwoValuesDialog::ReadValues(int32_t* value1, int32_t* value2) {
    // Both fields are checked, so that each shows its correction at once.
    const int valid1 = ReadNumberField(field1, given1.shown, min1, max1, divisor, value1);
    const int valid2 = ReadNumberField(field2, given2.shown, min2, max2, divisor, value2);
    // The AnswerFor mapping is applied only when both readings are valid.
    if (!valid1 || !valid2) return 0;
    *value1 = AnswerFor(given1, *value1);
    *value2 = AnswerFor(given2, *value2);
    return 1;
}

void ModifyTwoValuesDialog::Answer(int cancelled, int value1, int value2) {
    callback(cancelled, value1, value2, client);
}
