/*
 * Keeps the title-frame choice between sessions as key and remark rows of DataStore.dbf. KeysOf
 * ties each row key to the address of a setting, so loading and saving share one list and cannot
 * drift apart. FrameRows opens the table and tests it; both entry points give up with false when
 * it yields nothing. After that the fixed rows are handled in one walk, while the custom sizes are
 * reached by searching for their numbered keys. The institute choice takes a separate path through
 * the settings store.
 */
#include "module/blocks/frame_settings.h"

#include <algorithm>
#include <functional>

#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "module/blocks/frame_sizes.h"
#include "package/dbf/dbf_table.h"
#include "package/services/data_files.h"
#include "package/services/user_settings.h"

namespace {

// The TypeNumber that Walk filters on and that Append writes into new rows.
constexpr int kFrameRows = 20;
constexpr wchar_t kCurrentCustom[] = L"$当前自定义图框";
constexpr wchar_t kCustomCount[] = L"$自定义图幅数";
// Numbered from 0 in list order, so ten sizes take the keys ending in 0 to 9.
constexpr wchar_t kCustomRow[] = L"$自定义图框%d";
constexpr wchar_t kCustomName[] = L"图框";

// A check and an item as "1-Titleframe(00000001)".
struct CheckedItem {
    bool* check;
    CString* item;
};

// Row keys paired with the addresses of the values they stand for, grouped by how the remark is
// turned into a value. A new setting needs only an entry in KeysOf, plus its row in the table,
// since saving does not add missing fixed rows.
struct Keys {
    std::vector<std::pair<const wchar_t*, int*>> integers;
    std::vector<std::pair<const wchar_t*, bool*>> flags;
    std::vector<std::pair<const wchar_t*, CheckedItem>> items;
    std::vector<std::pair<const wchar_t*, CString*>> texts;
};

// The pointers lead into `s` and `orientation`, so both must outlive the result. The orientation
// travels as an int of the caller because the setting itself is an enum; a caller that loads has
// to copy it back.
Keys KeysOf(FrameSettings& s, int& orientation) {
    TitleFrameChoice& f = s.choice;
    return {{{L"标准图幅", &f.sizeIndex}, {L"加长图幅", &s.pageIndex}, {L"横立式", &orientation}},
            {{L"右对齐", &f.rightAligned}},
            {{L"标准标题栏", {&f.standardTitle, &f.standardTitleItem}},
             {L"通长标题栏", {&f.longTitle, &f.longTitleItem}},
             {L"附件栏", {&f.attachment, &f.attachmentItem}},
             {L"会签栏", {&f.countersign, &f.countersignItem}},
             {L"直接插图框", {&f.directFrame, &f.frameItem}}},
            {{L"图长", &f.lengthText},
             {L"图宽", &f.widthText},
             {L"比例尺", &s.modelScale},
             {L"图纸空间比例", &s.paperScale}}};
}

// The table, or nothing after telling why.
class FrameRows {
public:
    // Test the object with operator bool before calling anything else: the other methods use
    // table_ without checking it.
    explicit FrameRows(const wchar_t* failure) {
        const std::optional<CString> path = KyvExport::FindFile(L"DataStore.dbf");
        if (!path) {
            MessageBox(L"对不起，没有发现DataStore.dbf文件！", L"Varnel软件");
            return;
        }
        table_ = holder_.Open(*path);
        // A table without the fields of the rows can remember nothing.
        const auto lacks = [&](const wchar_t* field) { return table_->FindField(field) < 0; };
        // The null test comes first in the condition because `lacks` dereferences table_.
        if (table_ && (lacks(L"TypeNumber") || lacks(L"TypeValue") || lacks(L"REMARK"))) table_ = nullptr;
        // Nor one whose keys or values keep no text, as fields of a damaged type: what is saved would not load back.
        if (table_ && !(KeepsText(L"TypeValue") && KeepsText(L"REMARK"))) table_ = nullptr;
        if (!table_) acutPrintf(Format(failure, *path));
    }
    explicit operator bool() const { return table_ != nullptr; }

    // Every row of the title frame, with its key trimmed.
    void Walk(const std::function<void(const CString& key, const CString& remark)>& visit) {
        // The step sits in the loop header, so rows of another type that are skipped below still
        // advance. The visitor may change the current row but must not move the cursor, or the
        // walk goes on from the wrong place.
        for (table_->MoveFirst(true); !table_->IsEOF(); table_->MoveNext(true)) {
            int type = 0;
            CString key;
            CString remark;
            table_->GetFieldValue(L"TypeNumber", type);
            if (type != kFrameRows) continue;
            table_->GetFieldValue(L"TypeValue", key);
            table_->GetFieldValue(L"REMARK", remark);
            visit(key.Trimmed(), remark);
        }
    }
    // The first row of the key, whatever its type.
    std::optional<CString> Find(const CString& key) {
        // A successful search leaves the cursor on the row found, which is what the read below and
        // SetRemark in Rewrite rely on.
        if (!table_->FindString(L"TypeValue", key, false, true)) return std::nullopt;
        CString remark;
        table_->GetFieldValue(L"REMARK", remark);
        return remark;
    }
    bool Rewrite(const CString& key, const CString& remark) {
        if (!table_->FindString(L"TypeValue", key, false, true)) return false;
        SetRemark(remark);
        return true;
    }
    // A table that lacks the row, as one cut short, gets it.
    void Put(const CString& key, const CString& remark) {
        if (!Rewrite(key, remark)) Append(key, remark);
    }
    // Writes to whatever row the cursor is on: the caller has got there by FindString or is inside
    // Walk.
    void SetRemark(const CString& remark) {
        table_->BeginEdit();
        table_->SetFieldValue(L"REMARK", remark);
        table_->EndEdit();
    }
    // Fills all four fields, so that Walk also sees the added row.
    void Append(const CString& key, const CString& remark) {
        table_->AddNew();
        table_->SetFieldValue(L"TypeNumber", kFrameRows);
        table_->SetFieldValue(L"TypeName", CString(kCustomName));
        table_->SetFieldValue(L"TypeValue", key);
        table_->SetFieldValue(L"REMARK", remark);
        table_->Update();
    }

    // The remark as the table keeps it, cut to the width of its field.
    CString Kept(const CString& remark) { return Probe(L"REMARK", remark); }

private:
    // Tried on a new row that is never added.
    CString Probe(const wchar_t* field, const CString& value) {
        // The value is read back while the new row is still pending; CancelUpdate then drops it,
        // so the table gains no row.
        table_->AddNew();
        table_->SetFieldValue(field, value);
        CString kept;
        table_->GetFieldValue(field, kept);
        table_->CancelUpdate();
        return kept;
    }
    // Writes a single "0" and expects the same text back.
    bool KeepsText(const wchar_t* field) { return Probe(field, L"0") == L"0"; }

    DbfTablePtr holder_;
    // The mark of success: set to null for a table that fails the checks, even though holder_ has
    // opened it.
    DbfTable* table_ = nullptr;
};

// "1-Titleframe(00000001)" gives a set check and the item "Titleframe(00000001)". Only the first
// dash separates, so an item may contain dashes itself. Without a dash the whole remark becomes
// the item.
void ReadCheckedItem(const CString& remark, const CheckedItem& target) {
    *target.check = remark.Left(1).ToInt() != 0;
    const int dash = remark.Find(L'-');
    *target.item = dash < 0 ? remark : remark.Mid(dash + 1);
}

CString IntText(int value) {
    return Format(L"%d", value);
}

}  // namespace

bool LoadFrameSettings(FrameSettings& settings) {
    FrameRows rows(L"\n打开文件%s失败！\n");
    if (!rows) return false;
    // Starts from the present setting, so a table without that row leaves the orientation as it
    // was.
    int orientation = static_cast<int>(settings.choice.orientation);
    const Keys keys = KeysOf(settings, orientation);
    rows.Walk([&](const CString& key, const CString& remark) {
        for (const auto& [name, value] : keys.integers)
            if (key == name) *value = remark.ToInt();
        for (const auto& [name, value] : keys.flags)
            if (key == name) *value = remark.ToInt() != 0;
        for (const auto& [name, value] : keys.items)
            if (key == name) ReadCheckedItem(remark, value);
        for (const auto& [name, value] : keys.texts)
            if (key == name) *value = remark;
    });
    // Any number but 1 is taken as landscape, so a damaged remark cannot produce an enum value
    // that does not exist.
    settings.choice.orientation = orientation == 1 ? FrameOrientation::Portrait : FrameOrientation::Landscape;

    if (const auto current = rows.Find(kCurrentCustom)) settings.customIndex = current->ToInt();
    // A damaged count reads no more than the list keeps.
    const int count = std::min(rows.Find(kCustomCount).value_or(L"0").ToInt(), kMostCustomSizes);
    // A negative count reads nothing. A missing or empty row is passed over, and a size already in
    // the list is not added twice.
    for (int i = 0; i < count; ++i) {
        const CString size = rows.Find(Format(kCustomRow, i)).value_or(L"");
        if (!size.IsEmpty() && std::ranges::find(settings.customSizes, size) == settings.customSizes.end())
            settings.customSizes.push_back(size);
    }
    return true;
}

// A failure to open returns before anything in `settings` has changed. Otherwise customIndex and
// customSizes are updated along with the table, so the caller's copy matches what was saved.
bool SaveFrameSettings(FrameSettings& settings) {
    FrameRows rows(L"\n打开文件%s失败！");
    if (!rows) return false;
    int orientation = static_cast<int>(settings.choice.orientation);
    const Keys keys = KeysOf(settings, orientation);
    // Remarks are prepared first, in the form LoadFrameSettings parses, so that one walk can write
    // them all.
    std::vector<std::pair<CString, CString>> values;
    for (const auto& [name, value] : keys.integers)
        values.emplace_back(name, IntText(*value));
    for (const auto& [name, value] : keys.flags)
        values.emplace_back(name, IntText(*value ? 1 : 0));
    for (const auto& [name, value] : keys.items)
        values.emplace_back(name, Format(L"%d-%s", *value.check ? 1 : 0, *value.item));
    for (const auto& [name, value] : keys.texts)
        values.emplace_back(name, *value);
    // Only rows that exist are rewritten: the shipped table holds them all.
    rows.Walk([&](const CString& key, const CString&) {
        for (const auto& [name, remark] : values)
            if (key == name) rows.SetRemark(remark);
    });

    const TitleFrameChoice& choice = settings.choice;
    if (IsStandardSheet(choice.lengthText, choice.widthText)) {
        // The list itself stays as it is; only the index tells that no custom size is in use.
        settings.customIndex = -1;
    } else {
        // As its row will hold it: a size too long for the table is known again by what the table kept of it.
        const CString size = rows.Kept(choice.lengthText + L"*" + choice.widthText);
        std::vector<CString>& sizes = settings.customSizes;
        const auto known = std::ranges::find(sizes, size);
        // A known size keeps its place and only the index changes, so the list rows need no
        // rewriting.
        if (known != sizes.end()) {
            settings.customIndex = static_cast<int>(known - sizes.begin());
        } else {
            // With ten sizes held, a new "1000*700" goes to position 0, the others move down one
            // and the last is dropped. As every position has changed, the count and all the rows
            // are written again.
            sizes.insert(sizes.begin(), size);
            if (sizes.size() > kMostCustomSizes) sizes.resize(kMostCustomSizes);
            const int count = static_cast<int>(sizes.size());
            rows.Put(kCustomCount, IntText(count));
            for (int i = 0; i < count; ++i)
                rows.Put(Format(kCustomRow, i), sizes[i]);
            settings.customIndex = 0;
        }
    }
    rows.Put(kCurrentCustom, IntText(settings.customIndex));
    return true;
}

int LoadOfficeChoice() {
    // Stays 0 if GetValue writes nothing. Section and value name must match those in
    // SaveOfficeChoice.
    int index = 0;
    DataLoadAndSave(L"DrawingFrame").GetValue(L"Office", index);
    return index;
}

void SaveOfficeChoice(int index) {
    DataLoadAndSave(L"DrawingFrame").SetValue(L"Office", index);
}
