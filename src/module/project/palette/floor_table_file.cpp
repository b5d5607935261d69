/*
 * Writes the project's floors to a table in the project folder and reads them back. Export tests
 * the floors before it opens the table, so one unsuitable floor leaves the file as it was; it then
 * reuses the existing records in place. Import empties the floor group once the table is open,
 * builds a floor from each record and refreshes the palette. Both work on g_project and stop with
 * a message when it has no floor group.
 */
#include "module/project/palette/floor_table_file.h"

#include "host/base/code_page.h"
#include "host/base/path.h"
#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "module/project/palette/project_bar.h"
#include "package/dbf/dbf_table.h"
#include "package/floors/project.h"

namespace {

constexpr wchar_t kTableName[] = L"Building.dbf";
// Counts encoded bytes, not characters: where a character takes two bytes, 32 of them fill the
// field and a 33rd does not fit. FitsTheTable tests against the same width that new tables are
// created with.
constexpr int kTextWidth = 64;  // bytes

CString TablePath() {
    return g_project.GetFilePath() + kTableName;
}

// A text that the table would cut would come back as another floor or another drawing.
bool FitsTheTable(const TProjectFloor& floor) {
    for (const CString& text : {floor.GetLayerNo(), floor.GetName()}) {
        if (EncodeText(text).size() <= std::size_t(kTextWidth)) continue;
        AfxMessageBox(
            Format(L"楼层 %s 的层号或文件名长于 %d 个字节，无法导出楼层表。", floor.GetLayerNo(), kTextWidth));
        return false;
    }
    return true;
}

// Sets the fields only: the caller opens the record with BeginEdit or AddNew and commits it with
// EndEdit or Update.
void WriteRow(DbfTable& table, const TProjectFloor& floor) {
    table.SetFieldValue(L"floor", floor.GetLayerNo());
    table.SetFieldValue(L"dwgfile", floor.GetName());
    table.SetFieldValue(L"height", floor.GetHeight());
}

}  // namespace

void ExportFloorTable() {
    if (!g_project.GetGroup(kFloorGroup)) {
        AfxMessageBox(L"未找到楼层定义!");
        return;
    }
    const std::vector<TProjectFloor*> floors = g_project.GetFloors();
    for (const TProjectFloor* floor : floors) {
        if (floor->IsFloorInFrame()) {
            AfxMessageBox(L"导出楼层表失败，存在局部楼层");
            return;
        }
        if (!FitsTheTable(*floor)) return;
    }
    DbfTablePtr holder;
    if (!FileExists(TablePath()))
        holder.Create(TablePath(), {{L"Floor", 'C', kTextWidth}, {L"DwgFile", 'C', kTextWidth}, {L"Height", 'N', 10}});
    DbfTable* table = holder.Open(TablePath());
    if (!table) {
        AfxMessageBox(L"打开楼层表<BUINDING.DBF>出错！");
        return;
    }
    // The table's records are overwritten in order; more floors are appended, fewer leave the rest deleted.
    table->MoveFirst(true);
    // Once true it stays true, wherever the table stands after an append. Five floors on three
    // records overwrite three and append two; three floors on five records overwrite three and
    // delete two.
    bool appending = table->IsEOF();
    for (const TProjectFloor* floor : floors) {
        appending = appending || table->IsEOF();
        if (!appending) {
            table->BeginEdit();
            WriteRow(*table, *floor);
            table->EndEdit();
            table->MoveNext(true);
        } else {
            table->AddNew();
            WriteRow(*table, *floor);
            table->Update();
        }
    }
    for (; !appending && !table->IsEOF(); table->MoveNext(true))
        table->Delete();
    table->Close();
    acutPrintf(L"\n成功导出楼层表!\n");
}

void ImportFloorTable() {
    TProjectGroupItem* group = g_project.GetGroup(kFloorGroup);
    if (!group) {
        AfxMessageBox(L"请先新建或打开一个工程，否则无法导入楼层表<BUINDING.DBF>!");
        return;
    }
    if (!FileExists(TablePath())) {
        AfxMessageBox(L"没有发现楼层表<BUINDING.DBF>!");
        return;
    }
    DbfTablePtr holder;
    DbfTable* table = holder.Open(TablePath());
    if (!table) {
        AfxMessageBox(L"打开楼层表<BUINDING.DBF>出错!");
        return;
    }
    // The old floors go only now that the table is open; the early returns above keep them.
    group->Clear();
    for (table->MoveFirst(true); !table->IsEOF(); table->MoveNext(true)) {
        CString number;
        CString drawing;
        CString height;
        table->GetFieldValue(L"Floor", number);
        table->GetFieldValue(L"DwgFile", drawing);
        table->GetFieldValue(L"Height", height);
        auto floor = std::make_unique<TProjectFloor>(drawing.Trimmed());
        floor->SetLayerNo(number.Trimmed());
        // A height that is blank or not a number becomes 0, and the floor is still added.
        floor->SetHeight(height.Trimmed().ParseDouble().value_or(0));
        group->AddTail(std::move(floor));
    }
    table->Close();
    RefreshProjectBar();
}
