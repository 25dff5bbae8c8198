#pragma once

// What the tests of the LOGIC windows' value labels share: the longest names of every character
// a name may hold, and whether a label shows its text whole in its row.

#include <gtest/gtest.h>

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <string>
#include <vector>

#include "EditorsTestSupport.h"
#include "model/elements/ALogicElem.h"
#include "model/elements/LogicCompiler.h"
#include "toolkit/WidgetHelpers.h"

// One name of the longest length for each character a name may hold anywhere (after its first):
// whichever is the widest in a font, a label must show it.
inline std::vector<std::string> LongestLogicNames() {
    std::vector<std::string> names;
    for (int c = 0x21; c <= 0xff; c++) {
        if (c >= 0x7f && c < 0xa1) continue; // no glyph to show
        const std::string name = "a" + std::string(1, static_cast<char>(c));
        if (!D_LogicElem::IsValidName(name.c_str())) continue;
        names.emplace_back(kLogicNameLength, static_cast<char>(c));
    }
    return names;
}

// Whether the label shows its text whole, inside the form that holds it and, when a widget
// follows it on its row, left of that widget.
inline void ExpectWholeInRow(Widget label, Widget next = nullptr) {
    EXPECT_TRUE(ShowsWholeText(label)) << LabelText(label) << " short " << LabelShortfall(label);
    Position x = 0;
    Dimension width = 0;
    Dimension formWidth = 0;
    XtVaGetValues(label, XmNx, &x, XmNwidth, &width, nullptr);
    XtVaGetValues(XtParent(label), XmNwidth, &formWidth, nullptr);
    EXPECT_GE(x, 0);
    EXPECT_LE(x + width, formWidth) << LabelText(label);
    if (next != nullptr) {
        Position nextX = 0;
        XtVaGetValues(next, XmNx, &nextX, nullptr);
        EXPECT_LE(x + width, nextX) << LabelText(label);
    }
}
