// TBlkConv: host block references become the package's block inserts, or anonymous blocks get names, chosen in a
// small window beside the drawing while the user picks.
#pragma once

#include "package/services/pick_sets.h"
#include "package/widgets/dialog_bases.h"

class CBlkConvDlg : public CModelessDialog {
public:
    enum { IDD = 5278, kToInserts = 6286, kNameAnonymous = 6288 };
    CBlkConvDlg();
    int GetConversionMode();

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

// The references keep their identity: handle, extended data and extension dictionary.
void ConvertToBlockInserts(const TPickEntSet& references);
void NameAnonymousBlocks(const TPickEntSet& references);

void TBlkConv();
