// The layer commands: switching layers off, freezing and locking them, and putting them back.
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
