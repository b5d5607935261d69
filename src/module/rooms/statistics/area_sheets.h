// What the area commands share: table templates, dragging a text or table into place, and dialogs that restart a
// prompt.
#pragma once

#include "package/entities/annotation/sheet.h"
#include "package/widgets/dialog_bases.h"

// The library's table of that number. Its last row is the pattern of a data row and the one before it the header.
// Null, after a message, when there is no such table.
std::unique_ptr<TDbSheet> LoadSheetTemplate(int number);

// Lets the text or table follow the pointer, square to the UCS and on its own layer, until a click places it there;
// it joins no drawing. RTNORM, RTNONE, RTCAN, or RTKWORD for one of the one-key `keywords`.
int PlaceAnnotation(TDbAnnotation& annotation, const CString& prompt, const CString& keywords = {});
// The same, and a click adds a copy to the model space.
int DragAnnotation(TDbAnnotation& annotation, const CString& prompt, const CString& keywords = {});

// A dialog whose options change what its command asks.
class CInterruptingDlg : public CModelessDialog {
public:
    using CModelessDialog::CModelessDialog;

    // For the command, after a prompt was cancelled: true, once, when that was the dialog's doing and not the user's.
    bool TakeInterruption() { return std::exchange(interrupted_, false); }

protected:
    // Cancels the waiting prompt.
    void Interrupt();

private:
    bool interrupted_ = false;
};
