/*
 * Keeps the wall dialogs' choices as rows of one table, told apart by a type number and a name.
 * Walk moves the table's cursor row by row and leaves it on the row where the visitor returns
 * true. Write without append and DeletePair act on that current row, so they depend on the walk
 * that comes before them or runs around them. A width pair has its left width in the value and its
 * right one in the remark; a star after the material marks the pair last used.
 */
#include "module/walls/wall_memory.h"

#include <algorithm>
#include <cmath>

#include "host/ui/message_box.h"
#include "package/services/data_files.h"

namespace {

constexpr int kWallRows = 11;
constexpr wchar_t kLastUsedMark = L'*';
constexpr double kSameWidth = 0.01;

// Widths are stored and listed as whole numbers: 119.6 becomes 120.
CString WidthText(double width) {
    return Format(L"%.0f", width);
}

// Orders by left width, then by right, so 120/240 comes after 120/120 and before 240/0.
void Sort(std::vector<selMaterial>& pairs) {
    std::ranges::sort(pairs, {}, [](const selMaterial& pair) { return std::pair(pair.left, pair.right); });
}

}  // namespace

bool selMaterial::IsSame(const selMaterial& other) const {
    return std::abs(left - other.left) < kSameWidth && std::abs(right - other.right) < kSameWidth;
}

CString selMaterial::ListLine() const {
    return Format(L"%-12s%s", WidthText(left), WidthText(right));
}

// Names are compared whole, so a material whose name merely begins with `material` does not match.
bool WallMemory::Row::IsOf(const CString& material) const {
    return name == material || name == material + kLastUsedMark;
}

WallMemory::WallMemory(WhenUnopenable failure) {
    const std::optional<CString> path = KyvExport::FindFile(L"DataStore.dbf");
    if (path) table_ = holder_.Open(*path);
    // A missing file is told in either mode; KeepQuiet silences just a failure to open. Both leave
    // `table_` null, which Walk and Write check first.
    if (!path)
        MessageBox(L"对不起，没有发现DataStore.dbf文件！", L"Varnel软件");
    else if (!table_ && failure == WhenUnopenable::Tell)
        MessageBox(L"对不起，打不开DataStore.dbf文件！", L"Varnel软件");
}

bool WallMemory::Walk(const std::function<bool(const Row&)>& visit) {
    if (!table_) return false;
    for (table_->MoveFirst(true); !table_->IsEOF(); table_->MoveNext(true)) {
        int type = 0;
        table_->GetFieldValue(L"TypeNumber", type);
        if (type != kWallRows) continue;
        Row row;
        table_->GetFieldValue(L"TypeName", row.name);
        table_->GetFieldValue(L"TypeValue", row.value);
        table_->GetFieldValue(L"REMARK", row.remark);
        if (visit(row)) return true;
    }
    return false;
}

void WallMemory::Write(const Row& row, bool append) {
    if (!table_) return;
    if (append) table_->AddNew();
    table_->BeginEdit();
    table_->SetFieldValue(L"TypeNumber", kWallRows);
    table_->SetFieldValue(L"TypeName", row.name);
    table_->SetFieldValue(L"TypeValue", row.value);
    table_->SetFieldValue(L"REMARK", row.remark);
    table_->EndEdit();
    if (append) table_->Update();
}

std::vector<CString> WallMemory::Values(const CString& key) {
    std::vector<CString> values;
    Walk([&](const Row& row) {
        if (row.name == key) values.push_back(row.value);
        return false;
    });
    return values;
}

void WallMemory::SaveValue(const CString& key, const CString& value, int remark) {
    // A hit leaves the cursor on the row to overwrite. If several rows have the key, the first one
    // changes.
    const bool exists = Walk([&](const Row& row) { return row.name == key; });
    Write({key, value, Format(L"%d", remark)}, !exists);
}

std::vector<selMaterial> WallMemory::PairsOfMaterial(const CString& material, selMaterial& lastUsed) {
    std::vector<selMaterial> pairs;
    Walk([&](const Row& row) {
        if (row.IsOf(material)) pairs.push_back(row.Pair());
        // With several starred rows the last in table order wins; with none, `lastUsed` keeps what
        // the caller put in it.
        if (row.name == material + kLastUsedMark) lastUsed = row.Pair();
        return false;
    });
    Sort(pairs);
    return pairs;
}

std::vector<selMaterial> WallMemory::PairsOfGroup(const CString& group) {
    std::vector<selMaterial> pairs;
    Walk([&](const Row& row) {
        // A substring test, so starred rows and longer names that contain the group count too.
        if (row.name.Contains(group)) pairs.push_back(row.Pair());
        return false;
    });
    Sort(pairs);
    return pairs;
}

void WallMemory::AddPair(const CString& material, const selMaterial& pair) {
    // The new row is starred at once; stars on the material's other rows are left to MarkLastUsed.
    Write({material + kLastUsedMark, WidthText(pair.left), WidthText(pair.right)}, true);
}

// A later starred row would win over this one, so the walk goes through all rows.
void WallMemory::MarkLastUsed(const CString& material, const selMaterial& pair) {
    Walk([&](const Row& row) {
        // The name this row should have. If the pair is 120/120, a starred 240/0 row loses its
        // star and the 120/120 row gains one; rows already named so are not written.
        const CString name = row.Pair().IsSame(pair) ? material + kLastUsedMark : material;
        if (row.IsOf(material) && row.name != name) Write({name, row.value, row.remark}, false);
        return false;
    });
}

void WallMemory::DeletePair(const CString& material, const selMaterial& pair) {
    // Walk gives true only with an open table, so `table_` needs no check here. One row goes, even
    // when the pair is there twice.
    if (Walk([&](const Row& row) { return row.IsOf(material) && row.Pair().IsSame(pair); })) table_->Delete();
}
