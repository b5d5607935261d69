// The dialogs of TChangeLayer and TUniteLayer. Both list the drawing's own layers, those of references left out, with
// the key of each in the current layer standard, and both offer to make a target layer that is not there.
#pragma once

#include <vector>

#include "host/ui/dialog.h"
#include "package/services/pick_sets.h"

inline constexpr int IDD_GOAL_LAYER = 5191;
inline constexpr int IDD_UNITE_LAYER = 5193;

// The target layer of TChangeLayer, typed or chosen with a double click.
class CGoalLayerDlg : public CDialog {
public:
    enum Control { kName = 5495, kLayers = 5375, kOk = 5412 };

    CGoalLayerDlg();
    const CString& GetLayerName() const { return name_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    CString name_;
    std::vector<CString> layers_;
};

// The layers to merge, ticked or picked in the drawing, and the layer that takes their objects.
class CUniteLayer : public CDialog {
public:
    enum Control { kLayers = 1031, kPickLayers = 5189, kTarget = 5370, kPickTarget = 5242, kOk = 5412 };

    CUniteLayer();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void PickLayersToMerge();
    void PickTarget();
    // Moves every object of each ticked layer, but a locked one or the target itself, onto the target.
    void MergeCheckedLayers(const CString& target);

    std::vector<CString> layers_;
    TPickEntSet picked_;
};

// The drawing's layers that are not those of references, in table order.
std::vector<CString> OwnLayers();
// Makes a layer that is not there, after asking; false, with the reason shown, when it is not there afterwards.
bool MakeLayerIfAsked(const CString& name, const CString& question);
