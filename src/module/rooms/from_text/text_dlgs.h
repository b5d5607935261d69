// The dialogs of TTextToSpace: how the new rooms look, and which layers hold their names.
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_TEXT_TO_ROOM = 56461;
inline constexpr int IDD_TEXT_LAYER_MASK = 56452;

// The options that the room search does not share.
inline bool g_bTextDimName = true;
inline bool g_bTextDimCode = false;
inline bool g_bTextDimArea = true;
inline bool g_bTextDimUnit = false;
inline bool g_bEraseText = false;
inline bool g_bRecLayerText = true;  // only texts on the listed layers are names

// The list of layers, kept in SYS/TextConvertSpace.ini. Closing the window cancels the waiting prompt.
class CTextLayerMaskDlg : public CModelessDialog {
public:
    enum Control { kLayers = 56464, kWholeWord = 56465, kKeyword = 56466, kPick = 56448, kPickInBlocks = 56449 };

    CTextLayerMaskDlg();

    // Every layer matches an empty list.
    bool Matches(const CString& layer) const;
    // True once after each closing, when the selection is to start again.
    bool TakeRestart() { return std::exchange(restart_, false); }

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override { OnCancel(); }

private:
    void LoadLayers();
    void PickTextLayers(bool insideBlocks);
    void Finish(int result);

    std::vector<CString> layers_;
    bool restart_ = false;
};

class CTextConvertToRoomDlg : public CModelessDialog {
public:
    enum Control {
        kLayerFilter = 56447,
        kStartCode = 56451,
        kShowCode = 56453,
        kShowOutline = 56454,
        kShowArea = 56455,
        kShowUnit = 56456,
        kEraseText = 56457,
        kFloor3D = 56458,
        kMask = 56459,
        kByLayer = 56460,
        kShowName = 56462,
        kThickness = 56463,
    };

    // Reads the remembered switches, which the destructor writes back.
    explicit CTextConvertToRoomDlg(CTextLayerMaskDlg& layerDialog);
    ~CTextConvertToRoomDlg() override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;

private:
    void EnableControls();
    void TakeThickness();
};
