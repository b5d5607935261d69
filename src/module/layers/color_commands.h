// The colour commands of the layers, and moving objects between layers.
#pragma once

// The ticked layers in one colour, and what draws on them following it; TResColor gives every colour back.
void TMONO();
void TResColor();
// Picked objects, and the contents of picked block references, in one colour.
void TPelChangeColor();
// Picked objects, or every object of the ticked layers, onto one layer.
void TChangeLayer();
void TUniteLayer();
