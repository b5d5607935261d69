// TExtractEntFromBlock: objects copied out of block references, nested ones and external references inside blocks
// too, to where they are seen, with a small window of settings beside the drawing while the command runs.
#pragma once

#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "package/widgets/dialog_bases.h"

// How the layers and styles of an external reference are named in the drawing: bind gives $R$L, insert gives L.
enum class XrefPrinciple { Bind = 0, Insert = 1 };
// The name of the drawing's symbol that stands for a symbol "R|L" of a reference; a name without "|" stays.
CString XrefSymbolName(const CString& name, XrefPrinciple principle);
// How the records that a copy out of the external reference `xref` names are brought here: by the principle, made from
// the dependent records that stand for them here, layer 0 and the shared line types staying what they are.
RecordNaming XrefCopyNaming(const CString& xref, XrefPrinciple principle);

// Makes the drawing's dependent text styles and layers ordinary ones of the names that the bind principle gives, and
// layers bound before as "R$0$L" take that form too. False without a drawing.
bool BindDependentSymbols();

class CExtractEntFromBlockDlg : public CModelessDialog {
public:
    enum {
        IDD = 56429,
        kPickedOnly = 56431,
        kBatch = 56432,
        kSameType = 56433,
        kSameLayer = 56434,
        kDeleteOriginal = 56435,
        kDeleteLabel = 56441,
        kBind = 56439,
        kInsert = 56440,
    };
    CExtractEntFromBlockDlg();
    ~CExtractEntFromBlockDlg() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ReadSettings();
};

void TExtractEntFromBlock();
