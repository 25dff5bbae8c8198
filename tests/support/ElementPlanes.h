#pragma once

// An element made ready for a test that needs its data.

#include "model/elements/AElement.h"

// Every pin of the element gets a width x height plane, then its data; the element.
inline AElement* WithPlanes(AElement* element, int width, int height) {
    for (int k = 0; k < element->GetInputCount(); k++)
        element->SetInputPlaneSize(k, width, height);
    for (int k = 0; k < element->GetOutputCount(); k++)
        element->SetOutputPlaneSize(k, width, height);
    element->CreateData();
    return element;
}
