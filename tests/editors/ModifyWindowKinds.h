#pragma once

// Every element type's modify window, made as the element makes it: the tests that go through
// all of them (OK with nothing changed, the dialog keys) share this list, taken from the type
// list.

#include <X11/Intrinsic.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/EditorElementUi.h"
#include "model/elements/AElement.h"
#include "model/elements/ElementType.h"
#include "tests/support/ElementPlanes.h"
#include "tests/support/gui/GuiWidgets.h"

struct WindowKind {
    const char* what; // the type name
    uint32_t type;
    ModifyWindowMaker maker; // the editors' own; null would be a type the editors forgot
    std::function<AElement*()> make;
};

// Every type of the type list whose popup menu offers "Modify ...", so that a new type's window
// is never skipped; its element has 4 x 4 planes and its data. A type whose class the editors do
// not know (MACRO: its window is the shell's macro window, tested there) has no maker of
// elements here.
inline std::vector<WindowKind> ModifyWindowKinds() {
    std::vector<WindowKind> kinds;
    for (const ElementRow& row : ElementRows()) {
        bool offered = false;
        for (int item : row.popup.items)
            offered = offered || item == kItemModify;
        if (!offered || row.make == nullptr) continue;
        const ElementMaker make = row.make;
        kinds.push_back({row.name, row.type, EditorsModifyWindowMaker(row.type),
                         [make] { return WithPlanes(make(nullptr, 0, 0), 4, 4); }});
    }
    return kinds;
}

// The action area button of the word, whether its label has blanks around it or not.
inline Widget ActionButtonOf(Widget shell, const char* word) {
    Widget button = testgui::ButtonLabelled(shell, word);
    return button != nullptr
               ? button
               : testgui::ButtonLabelled(shell, (std::string(" ") + word + " ").c_str());
}
