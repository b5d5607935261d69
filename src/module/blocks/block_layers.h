// TBlkLay: the objects inside a block moved from layer to layer, for the picked reference alone (on a copy of the
// block) or for all references of the block.
#pragma once

#include <map>

#include "host/db/color.h"
#include "package/services/pick_sets.h"
#include "package/widgets/dialog_bases.h"

// 图块层编辑: the picked reference alone, or all of the block's references.
class CDlgEdit : public ZudCAcUiDialog {
public:
    enum { IDD = 1011, kPickedOnly = 1029, kAllOfName = 1030, kCount = 1032 };
    explicit CDlgEdit(int references) : ZudCAcUiDialog(IDD), count_(references) {}
    int scope = 0;

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    int count_;
};

// 图块图层编辑: rows of the block's layers; checked rows are painted magenta and take the target layer.
class CDlgEditblc : public ZudCAcUiDialog {
public:
    enum {
        IDD = 1008,
        kBlockName = 1028,
        kRows = 1031,
        kTarget = 5646,
        kLayers = 40234,
        kPickLayer = 5189,
        kApply = 5647,
        kColorByLayer = 5649,
        kLinetypeByLayer = 56437,
        kFinish = 5648,
        kCancel = 6285,
    };
    CDlgEditblc();

    AcDbObjectId block;
    CString blockName;
    CString target;
    bool changed = false;
    bool pickRequested = false;
    // For the picked reference alone: the reference whose block is copied, under blockName, at the first change.
    AcDbObjectId copyFor;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnCancel() override;

private:
    void FillLayerList();
    void RememberBlockColours();
    void ApplyRememberedColours();
    void HighlightBlockLayer(const CString& layer, bool on);
    void MoveBlockLayer(const CString& source, AcDbObjectId target);
    void RefreshBlockReferences();
    void RowTicked();
    void Apply();
    void Finish();
    void UnpaintChecked();
    bool TakeOwnCopy();
    CString CurrentLayerOf(int row) const;

    std::vector<CString> blockLayers_;
    std::map<AcDbObjectId, AcCmColor> colours_;              // of each object before anything was painted
    std::map<CString, std::pair<CString, bool>> rowMemory_;  // by first layer: current layer and check
    std::vector<bool> checks_;
};

void TBlkLay();
