// The ".nqp" file: XML in UTF-8, with paths relative to its folder.
//
//     <Project version="1">
//       <Group name="楼层">
//         <Floor name="plan.dxf" floors="1~3" height="3000" inFrame="true" base="0,0,0" lower="0,0,0" upper="9,9,0"/>
//       </Group>
//       <Group name="图纸"><Group name="平面图"><File name="plan.dxf"/></Group></Group>
//     </Project>
#pragma once

#include "package/floors/project.h"

// Appends the file's top-level items to `root`. False for a file that is unreadable, damaged or of a later version.
bool ReadProjectFile(const CString& path, TProjectGroupItem& root);
bool WriteProjectFile(const CString& path, const TProjectGroupItem& root);
