/*
 * Copies values between a dialog's controls and its variables, in the direction that IsSaving
 * gives. The exchanges other than DDX_Control first pass through the local Prepare, which notes
 * the id, so a later Fail, also one from DDV_MinMax, names the control exchanged last. Fail throws
 * out of the whole exchange, so values saved before it stay changed and later ones are not read.
 */
#include "host/ui/data_exchange.h"

#include "host/base/number_bound.h"
#include "host/ui/internal.h"

namespace {

// False when the dialog has no such control.
bool Prepare(CDataExchange& dx, int id) {
    dx.Prepare(id);
    return dx.Dialog().Item(id).IsWindow();
}

template <class Number>
void ExchangeNumber(CDataExchange& dx, int id, Number& value, std::optional<Number> (CString::*parse)() const,
                    const CString& complaint) {
    if (!Prepare(dx, id)) return;
    if (!dx.IsSaving()) return dx.Dialog().SetNumber(id, value);
    const std::optional<Number> number = (dx.Dialog().GetText(id).*parse)();
    // Fail throws, so the lines below have a number to read, and `value` keeps its old content
    // when the text is refused.
    if (!number) dx.Fail(complaint);
    if (!IsWithinBound(double(*number))) dx.Fail(kNumberTooLarge);
    value = *number;
}

}  // namespace

void CDataExchange::Fail(const CString& message) const {
    throw Failure{message, lastId_};
}

void DDX_Text(CDataExchange& dx, int id, CString& value) {
    if (!Prepare(dx, id)) return;
    if (dx.IsSaving())
        value = dx.Dialog().GetText(id);
    else
        dx.Dialog().SetText(id, value);
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
    ExchangeNumber(dx, id, value, &CString::ParseInt, L"请输入一个整数。");
}

void DDX_Text(CDataExchange& dx, int id, double& value) {
    ExchangeNumber(dx, id, value, &CString::ParseDouble, L"请输入一个数。");
}

void DDX_Check(CDataExchange& dx, int id, bool& value) {
    if (!Prepare(dx, id)) return;
    if (dx.IsSaving())
        value = dx.Dialog().IsChecked(id);
    else
        dx.Dialog().SetCheck(id, value);
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
    bool checked = value != 0;
    DDX_Check(dx, id, checked);
    // Written only when the tick differs: a 5 whose box is still ticked stays 5, clearing it gives
    // 0, and ticking a 0 gives 1.
    if (checked != (value != 0)) value = checked;
}

void DDX_Radio(CDataExchange& dx, int firstId, int& value) {
    if (!Prepare(dx, firstId)) return;
    // Stays when no radio of the group is checked.
    if (dx.IsSaving()) value = -1;
    int position = 0;
    for (const ui::Peer* peer : ui::RadioGroup(*dx.Dialog().Item(firstId).GetPeer())) {
        auto radio = ui::HandleFor<CButton>(*peer);
        if (!dx.IsSaving())
            radio.SetCheck(position == value);
        else if (radio.GetCheck())
            value = position;
        ++position;
    }
}

void DDX_Index(CDataExchange& dx, int id, int& value) {
    if (!Prepare(dx, id)) return;
    if (dx.IsSaving())
        value = dx.Dialog().GetCurSel(id);
    else
        dx.Dialog().SetCurSel(id, value);
}

void DDX_Control(CDataExchange& dx, int id, CWnd& control) {
    control.SubclassDlgItem(id, &dx.Dialog());
}

void DDV_MinMax(CDataExchange& dx, double value, double lowest, double highest) {
    // Both ends are allowed: with 1 to 10, 10 passes and 10.5 fails.
    if (dx.IsSaving() && (value < lowest || value > highest))
        dx.Fail(Format(L"请输入一个 %.15g 到 %.15g 之间的数。", lowest, highest));
}
