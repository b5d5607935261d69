// The tool window of TMODIFYSPACEEDGE, which edits the outlines of rooms.
#pragma once

#include <optional>

#include "host/db/object_id.h"
#include "host/geometry/poly2d.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_MODIFY_SPACE_EDGE = 7073;

class CModifySpaceEdge : public CModelessDialog {
public:
    enum Mode { kRectangle, kPolygon, kObject, kSplit, kMerge, kModeCount };
    enum Control { kEnlarge = 7074, kReduce = 7075, kDeleteObjects = 7076, kFirstTool = 7078 };  // a tool for each Mode

    CModifySpaceEdge();

    // Shows the window and asks for the input of the current mode until the user leaves.
    void Execute();

protected:
    void OnInitDialog() override;
    void OnClose() override;

private:
    void SetMode(Mode mode);
    void LoadSettings();
    void SaveSettings() const;

    // Each answers the status of its first pick; RTNORM goes on.
    int RunStep();
    int DoMerge();

    void DoRectangle(AcDbObjectId room) const;
    void DoPolygon(AcDbObjectId room) const;
    void DoObject(AcDbObjectId room) const;
    std::optional<TGGePoly2D> ObjectToRegion(AcDbObjectId object) const;
    bool ChangeArea(AcDbObjectId room, const TGGePoly2D& region) const;

    Mode mode_ = kRectangle;
    bool reduce_ = false;
    bool deleteObjects_ = false;
    bool freeMerge_ = true;
    bool interrupted_ = false;  // a mode button has cancelled the running prompt
    bool closing_ = false;
};
