// The two dialogs of duplicate removal: which objects to check and where, and the review of overlapping pairs beside
// the drawing, whose buttons answer the waiting prompt.
#pragma once

#include <vector>

#include "module/convert/dup_records.h"
#include "package/services/pick_sets.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_REMOVE_DUP = 5109;
inline constexpr int IDD_REMOVE_DUP_PROMPT = 5114;

// The kinds to check; they last while the module is loaded.
struct DupOptions {
    bool lines = true, polylines = true, arcs = true, blocks = true, texts = true;
    bool walls = true, columns = true, openings = true, spaces = true;
    bool linesSameLayer = false, polylinesSameLayer = false, arcsSameLayer = false;
};
inline DupOptions g_dupOptions;

class CRemoveDupDlg : public CModelessDialog {
public:
    enum Control {
        kLines = 5214,
        kPolylines = 5488,
        kArcs = 5219,
        kBlocks = 5221,
        kTexts = 5220,
        kWalls = 5226,
        kColumns = 5222,
        kOpenings = 5223,
        kSpaces = 5138,
        kLinesSameLayer = 5285,
        kPolylinesSameLayer = 5286,
        kArcsSameLayer = 5287,
        kScope = 5216,
        kStart = 5217,
        kRange = 5081,
        kAll = 5189,
        kNone = 5190,
    };
    enum Scope : int { kPicked = 0, kWholeDrawing = 1 };

    CRemoveDupDlg();

    // The pairs that the check found.
    DupPairs pairs;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    CString MakeDupFilter();
    void PickDupRange();
    void RunDupCheck();
    void SetAllKinds(bool on);
    void ShowSameLayerButtons();

    int scope_ = kWholeDrawing;
    TPickEntSet picked_;
};

class CRemoveDupPromptDlg : public CModelessDialog {
public:
    enum Control {
        kWallCount = 5229,
        kOpeningCount = 5230,
        kColumnCount = 5231,
        kSpaceCount = 5211,
        kWallAt = 5239,
        kOpeningAt = 5238,
        kColumnAt = 5237,
        kSpaceAt = 5236,
        kRepairCorner = 5241,
        kDeleteRed = 5232,
        kDeleteYellow = 5234,
        kMark = 5198,
        kNext = 5189,
        kPrevious = 5233,
        kSwap = 5235,
        kZoom = 5242,
    };

    CRemoveDupPromptDlg();

    int counts[4] = {};
    CString positions[4];

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;
};

// Erases the duplicate lines, polylines, arcs, texts and blocks among the objects, says how many, and gives the pairs
// of overlapping package objects.
DupPairs CheckDuplicates(const TPickEntSet& objects, const DupOptions& options);
void RunOverlapReview();
