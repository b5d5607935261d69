#include "module/settings/dict_grid.h"

#include "host/ui/message_box.h"
#include "module/app/number_fields.h"

namespace {

constexpr COLORREF kNameColor = RGB(10, 20, 160);
constexpr COLORREF kButtonFace = RGB(240, 240, 240);

const std::vector<CString> kTypeNames{L"整型", L"浮点型", L"字符型", L"字符串型", L"布尔型", L"选择型"};

}  // namespace

void TDictGrid::Setup(const CWnd* dialog, int slotId, const TWDict& dict) {
    Create(dialog, slotId);
    ClearAll();
    AppendCol(L"类型\\项", 220);
    AppendCol(L"值", 100);
    if (structure_) AppendCol(L"类型", 80).SetComboSel(kTypeNames);
    AppendCol(L"描述", 200);
    SetColFixLength();
    if (!structure_) {
        GetCol(kName).SetReadOnly();
        GetCol(DescriptionColumn()).SetReadOnly();
        SetRowFixLength();
        SetAppendLine(false);
    }
    FitLastCol();
    Fill(dict);
}

void TDictGrid::Fill(const TWDict& dict) {
    Clear();
    FillRows(nullptr, dict);
    Refresh();
}

void TDictGrid::FillRows(WDGridRow* parent, const TWDict& dict) {
    for (const auto& item : dict.Items()) {
        std::vector<CString> texts(GetColNum());
        texts[kName] = item->name;
        texts[DescriptionColumn()] = item->description;
        if (item->GetType() != kDictFolder) {
            texts[kValue] = item->ValueText();
            if (structure_) texts[kType] = DictTypeName(item->GetType());
        }
        WDGridRow& row = parent ? parent->AppendChild(texts) : AppendRow(texts);
        auto data = std::make_unique<TDictRowData>();
        data->type = item->GetType();
        if (const auto* select = dynamic_cast<const TWSelectItem*>(item.get())) data->options = select->options;
        row.SetExtendData(std::move(data));
        if (!structure_) {
            row[kName].SetColors(kNameColor, std::nullopt);
            row[DescriptionColumn()].SetColors(std::nullopt, kButtonFace);
        }
        if (const auto* folder = dynamic_cast<const TWDict*>(item.get())) {
            // An empty folder keeps a blank row, so that it still shows as one.
            if (folder->Items().empty()) row.AppendChild(std::vector<CString>(GetColNum()));
            FillRows(&row, *folder);
        }
    }
}

TDictRowData TDictGrid::RowData(const WDGridRow& row) const {
    if (const auto* data = row.GetExtendData<TDictRowData>()) {
        TDictRowData copy = *data;
        if (structure_ && copy.type != kDictFolder) copy.type = DictTypeCode(row[kType].GetText());
        return copy;
    }
    TDictRowData added;
    if (structure_) {
        const CString typeName = row[kType].GetText();
        added.type = typeName.IsEmpty() ? kDictLong : DictTypeCode(typeName);
    }
    return added;
}

void TDictGrid::OnInsertRow(WDGridRow& row) {
    if (!structure_) return;
    if (row.GetDescendantCount() == 0) {
        TypeNewLeaf(row);
    } else {
        if (!row.GetExtendData<TDictRowData>()) row.SetExtendData(std::make_unique<TDictRowData>());
        row.GetExtendData<TDictRowData>()->type = kDictFolder;
        const int end = row.GetIndex() + row.GetDescendantCount();
        for (int index = row.GetIndex() + 1; index <= end; ++index)
            if (GetRow(index).GetLevel() == row.GetLevel() + 1) TypeNewLeaf(GetRow(index));
    }
    OnDataChanged();
}

void TDictGrid::TypeNewLeaf(WDGridRow& row) {
    if (!row.GetExtendData<TDictRowData>()) row.SetExtendData(std::make_unique<TDictRowData>());
    auto* data = row.GetExtendData<TDictRowData>();
    if (row[kType].GetText().IsEmpty()) {
        row[kType].SetText(kTypeNames.front());
        row[kValue].SetText(L"0");
    }
    data->type = DictTypeCode(row[kType].GetText());
}

void TDictGrid::ToDict(TWDict& dict) const {
    RowsToDict(0, 0, dict);
}

int TDictGrid::RowsToDict(int index, int level, TWDict& dict) const {
    while (index < GetRowNum() && GetRow(index).GetLevel() >= level) {
        const WDGridRow& row = GetRow(index);
        const int next = index + 1 + row.GetDescendantCount();
        const CString name = row[kName].GetText();
        const CString description = row[DescriptionColumn()].GetText();
        const TDictRowData data = RowData(row);
        if (row.GetDescendantCount() > 0) {
            if (!name.IsEmpty()) {
                auto folder = std::make_unique<TWDict>(name, description);
                RowsToDict(index + 1, level + 1, *folder);
                dict.AppendItem(std::move(folder));
            }
        } else if (!name.IsEmpty()) {
            CString value = row[kValue].GetText();
            // An added row without a type is a whole number.
            if (structure_ && !row.GetExtendData<TDictRowData>() && row[kType].GetText().IsEmpty() && value.IsEmpty())
                value = L"0";
            dict.AppendItem(MakeDictItem(data.type, name, description, value, data.options));
        }
        index = next;
    }
    return index;
}

bool TDictGrid::OnBeforeEdit(WDGridCell& cell) {
    WDGridRow& row = cell.GetRow();
    if (row.GetDescendantCount() > 0 && (cell.GetColIndex() == kValue || (structure_ && cell.GetColIndex() == kType)))
        return false;
    if (cell.GetColIndex() != kValue) return true;
    const TDictRowData data = RowData(row);
    WDGridCol& values = GetCol(kValue);
    switch (data.type) {
        case kDictUnknown:
        case kDictFolder:
            return false;
        case kDictBool:
            values.SetComboSel();
            break;
        case kDictSelect:
            structure_ ? values.SetComboEdit() : values.SetComboSel();
            break;
        default:
            values.SetEditor(WDGridCol::Editor::Text);
            break;
    }
    return true;
}

void TDictGrid::OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) {
    if (cell.GetColIndex() != kValue) return;
    const TDictRowData data = RowData(cell.GetRow());
    if (data.type == kDictBool) choices = {L"是", L"否"};
    if (data.type == kDictSelect) choices = data.options;
}

bool TDictGrid::OnModified(WDGridCell& cell, CString& text) {
    if (text == cell.GetText()) return false;
    WDGridRow& row = cell.GetRow();
    if (cell.GetColIndex() == kValue) {
        auto* data = row.GetExtendData<TDictRowData>();
        if (!data && !structure_) return false;
        // A number of an item is one: the items that the program reads take any below a kilometre.
        if (data && (RowData(row).type == kDictLong || RowData(row).type == kDictDouble)) {
            if (const CString fault = NumberFault(text, NumberRange::Any); !fault.IsEmpty()) {
                MessageBox(fault, L"Varnel软件");
                return false;
            }
            text = text.Trimmed();
        }
        // Options typed as a list, parted by commas: the first is the value.
        if (data && RowData(row).type == kDictSelect && text.Contains(L",")) {
            data->options = text.Tokens(L",");
            text = data->options.empty() ? CString() : data->options.front();
        }
        return true;
    }
    if (structure_ && cell.GetColIndex() == kType) {
        const int type = DictTypeCode(text);
        auto* data = row.GetExtendData<TDictRowData>();
        if (!data) {
            row.SetExtendData(std::make_unique<TDictRowData>());
            data = row.GetExtendData<TDictRowData>();
        }
        data->type = type;
        const CString value = type == kDictLong                               ? CString(L"0")
                              : type == kDictBool                             ? CString(L"是")
                              : type == kDictSelect && !data->options.empty() ? data->options.front()
                                                                              : CString();
        row[kValue].SetText(value);
    }
    return true;
}
