// The single floors of a building, as the rows of a floor table stand for them.
#pragma once

#include <vector>

#include "host/base/wide_string.h"
#include "host/geometry/point.h"
#include "package/containers/ptr_list.h"

class DbfTable;

struct XFloorData {
    int number = 1;     // 1 is the ground floor; below it are the basements
    CString drawing;    // a full path
    double height = 0;  // millimetres
    // The floor lies in a frame of a drawing that may hold several; the points are that frame's.
    bool inFrame = false;
    AcGePoint3d basePoint;
    AcGePoint3d lowerCorner;
    AcGePoint3d upperCorner;
};

// The floor numbers of a text such as "1~3,5", "1-3,5" or "-2~-1", ascending and each once. A range that passes from
// the basements to the floors above skips 0. Empty when any piece of the text is no number or range.
std::vector<int> StrToIntList(const CString& text);

// Replaces `floors` with the single floors of the rows, in ascending order. Each row is a floor-number text and the
// data that its floors share. Rows with an empty text are skipped; a text that makes no sense is reported to the user
// and gives RTERROR and an empty list.
int ExpandFloorRows(const std::vector<std::pair<CString, XFloorData>>& rows, TDPtrList<XFloorData>& floors);

// The same for a floor table file ("Building.dbf"), whose drawings are named relative to `folder`.
int GetFloorData(const CString& folder, DbfTable& table, TDPtrList<XFloorData>& floors);

// RTNORM when there are floors, none twice and none missing between them, each with a height and a drawing that
// exists. Else tells the user what is wrong and gives RTERROR. The list must be ascending.
int CheckFloorData(const TDPtrList<XFloorData>& floors);

bool HasFloorInFrame(const TDPtrList<XFloorData>& floors);
