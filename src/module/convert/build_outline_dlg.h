// The dialog beside TBuildOutLine: the way of working, and the layer, line type and width of the outline.
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_BUILD_OUTLINE = 40209;

enum OutlineWay : int { kOutlineSearch = 0, kOutlineDraw = 1, kOutlinePickLooks = 2 };

// They last while the module is loaded; the width is in millimetres.
inline int g_nOutlineWay = kOutlineSearch;
inline bool g_bOutlineBalconies = false;
inline bool g_bOutlineEntrances = false;
inline CString g_sOutlineLayer;  // empty for the building outline layer
inline CString g_sOutlineLinetype = L"BYLAYER";
inline double g_dOutlineWidth = 300;

class CBuildOutLineDlg : public CModelessDialog {
public:
    enum Control {
        kToolbar = 40210,
        kSearch = 40193,
        kDraw = 40194,
        kPickLooks = 40195,
        kLayer = 40204,
        kLinetype = 40205,
        kWidth = 40206,
        kBalconies = 40207,
        kEntrances = 40208,
    };

    CBuildOutLineDlg();

    int GetMode() const { return pickLooks_ ? kOutlinePickLooks : g_nOutlineWay; }
    void EndPickLooks();
    CString GetLayerName() const { return g_sOutlineLayer; }
    CString GetLineType() const { return g_sOutlineLinetype; }
    // In drawing units.
    double GetLineWidth() const;
    bool IsExtractBalcony() const { return g_bOutlineBalconies; }
    bool IsMarkEntrance() const { return g_bOutlineEntrances; }
    void SelectLayer(const CString& name);
    void SelectLineType(const CString& name);
    void SetLineWidth(double width);

    // Set before each prompt; a way chosen meanwhile clears it, so that the cancelled prompt does not end the command.
    bool stop = true;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;

private:
    void ChooseWay(int way);
    void TakeWidthText();

    bool pickLooks_ = false;
    CString widthText_;
    CString typedText_;  // what the width box last held of digits and points alone, while it is typed into
};
