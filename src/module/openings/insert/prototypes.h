// Making a door or window style of one's own. A prototype is a small drawing of an opening's graphics; the user edits
// it and adds it to a library. All that the second step needs travels on a key point in that drawing.
#pragma once

// TOpTem: opens a prototype of an opening, of its plan in a plan view and else of its 3D form.
void BuildOpeningPrototype();
// TWin2Lib: adds the current prototype to the user's styles, and finishes it.
void AddPrototypeToLibrary();
// TOpXTem: saves and closes the current drawing, when it has a name.
void FinishOpeningPrototype();
