// Puts a drawing of a test's desk into a project of floors.
#pragma once

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/services/config.h"
#include "support/places.h"
#include "support/script.h"

// Writes house.nqp with the <Floor> elements and makes the drawing, which is on the desk already, name it.
inline void JoinProject(const Desk& desk, const std::string& drawing, const std::string& floors) {
    WriteFile(desk.File("house.nqp"), "<Project version='1'><Group name='楼层'>" + floors + "</Group></Project>");
    AcDbDatabase floor;
    const CString path = CString::FromUtf8(desk.File(drawing));
    ASSERT_FALSE(ReadDxfFile(floor, path));
    GetDwgGlobal(AcDb::kForWrite, &floor)->projectFile = CString::FromUtf8(desk.File("house.nqp"));
    ASSERT_FALSE(WriteDxfFile(floor, path));
}
