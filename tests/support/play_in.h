// Plays a script in a drawing that the test has built in its own process.
#pragma once

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "support/script.h"

inline Drawing PlayIn(AcDbDatabase& plan, const std::string& lines) {
    const Desk desk;
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    return desk.Play(lines, "plan.dxf");
}
