// The dialog of TMONO: the drawing's layers in a tree with a tick each, grouped by the external or bound reference
// that they come from, a search box, and the colour to show the ticked ones in.
#pragma once

#include <map>
#include <vector>

#include "host/ui/choosers.h"
#include "host/ui/dialog.h"
#include "module/layers/single_color.h"

inline constexpr int IDD_MAP_TO_SINGLE_COLOR = 2119;

class CMapToSingleColorDlg : public CDialog {
public:
    enum Control {
        kColor = 2122,
        kOk = 2123,
        kAll = 2125,
        kClearSearch = 2126,
        kCancel = 2127,
        kSearch = 2120,
        kHeading = 5577,
        kLayers = 5703,
        kPick = 5702,
        kFrame = 5704,
        kColorLabel = 5707,
        kSearchLabel = 5708,
    };
    // How the dialog ended.
    enum Result { kMapped = 1, kLeft = 2 };

    CMapToSingleColorDlg();

    // The layers of the objects picked in the drawing, ticked when the dialog shows again.
    TWCStringList pickedNames;
    // Set when the dialog was left to pick in the drawing; it keeps the ticks of the next showing to the picked names.
    bool pickFlag = false;
    // Set when the last showing ended with the pick button.
    bool leftToPick = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnClose() override;

private:
    static std::vector<CString> DrawingLayers();
    void BuildTree();
    void TickAll(bool ticked);
    void TickClicked(HTREEITEM item);
    void Search();
    void TickPicked();
    // The ticked layers still in the tree, in its order.
    TWCStringList TickedLayers() const;
    bool EveryTickSet() const;
    void WriteSettings() const;

    CAcUiColorComboBox color_;
    std::vector<CString> layers_;                        // of the drawing, sorted ignoring case
    std::map<CString, bool, CodeUnitOrder> remembered_;  // the tick of each, also while the search hides it
    std::map<CString, HTREEITEM, CodeUnitOrder> groups_;
};

// Whether a layer name answers the search box: it begins with the text, or the text is found in it with * for any run
// of letters and ? for any one.
bool MatchesLayerSearch(const CString& name, const CString& text);
