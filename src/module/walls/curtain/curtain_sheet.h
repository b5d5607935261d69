// The property sheet of a curtain wall. Its values are remembered from one use to the next.
#pragma once

#include "module/walls/curtain/division_page.h"
#include "module/walls/curtain/frame_page.h"

class CSPSheet : public CPropertySheet {
public:
    // Makes the glass layer and the frame layer when they are missing.
    explicit CSPSheet(const CString& caption);

    // Both show the sheet, and change the wall only when it is confirmed. The first starts with the remembered values,
    // the second with the wall's own.
    bool SetUpNewWall(TDbCurtainWall& wall);
    bool EditWall(TDbCurtainWall& wall);

private:
    bool ShowFor(TDbCurtainWall& wall);

    CCurtainWallSet division_;
    CGlassFrameSet transoms_;
    CGlassFrameSet mullions_{&transoms_};
};
