// The layer commands: switching layers off, freezing and locking them, and putting them back; their colours, moving
// objects between them, and the layer standards.
#pragma once

// Every layer with a first-state record gets that state back, and loses the record.
void TResetLayer();
// Every layer on, thawed and unlocked; the records stay.
void TResetAllLayer();

// By the selected objects: the other layers off, frozen or locked, or the objects' own layers locked.
void TOffOtherLayer();
void TFreezeOtherLayer();
void TLockLayer();
void TLockOtherLayer();

void TUnLockLayer();
void TUnfreezeAllLayer();
void TSwitchAllLayer();
void TOpenAllLayer();

// The layers of picked objects, also inside block and external references, off or frozen.
void TOffLayer();
void TFreezeLayer();

// The layers of picked objects off, or only theirs on; Q picks inside a block or external reference instead.
void TOffLayerByObj();
void TOnLayerByObj();

// The dialog of the layers that are off, or frozen, to turn on or thaw the checked ones.
void TOnLayer();
void TUnFreezeLayer();

// The ticked layers in one colour, and what draws on them following it; TResColor gives every colour back.
void TMONO();
void TResColor();
// Picked objects, and the contents of picked block references, in one colour.
void TPelChangeColor();
// Picked objects, or every object of the ticked layers, onto one layer.
void TChangeLayer();
void TUniteLayer();

// The layers that the current standard names, also in external references, take its colour, line type, weight and
// plotting.
void TResDefault();

// Converts the drawing's layers from one standard to another, in its dialog.
void TLayerConvert();

// The manager of the layer standards; afterwards the drawing's layers follow the current standard.
void TLayerManager();
