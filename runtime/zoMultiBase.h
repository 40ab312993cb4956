// Base of every generated sub-scheme class. A derived class creates its elements
// (the boundary first), links them and finishes them in its constructor; the
// elements are owned in creation order and destroyed in reverse order.
#pragma once

#include <memory>

#include "ParentWindow.h"
#include "Share.h"

class TZOEditMulti;
class TZOMultiElement;

class TClassMultiBase : public TObject {
public:
    TZOEditMulti* boundary = nullptr;
};

// The factory of a generated sub-scheme class S: constructs one instance for the
// container and hands back its boundary. The container owns the instance.
template <class S>
TZOEditMulti* buildSubScheme(TZOMultiElement* container, TParentHandle parentWindow,
                             TObject* ownerScheme) {
    S* scheme = new S(container, parentWindow, ownerScheme);
    return scheme->boundary;
}
