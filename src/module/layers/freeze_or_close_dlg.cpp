/*
 * Holds the options that the pick loop of TOffLayer and TFreezeLayer reads while the user works in
 * the drawing. Remembered values are loaded in the constructor, shown by OnInitDialog, copied back
 * to the public fields at each click, and stored again when the window is destroyed. A change of
 * the interior option, or closing the window, sends an Escape that cancels the running pick; the
 * restart flag tells the two apart.
 */
#include "module/layers/freeze_or_close_dlg.h"

#include "host/base/settings.h"
#include "host/ui/data_exchange.h"
#include "module/app/input.h"

namespace {

// The similar option stands out from the others, as a hint that its tooltip explains it.
constexpr COLORREF kSimilarText = RGB(0, 153, 204);

// A setting that was never stored leaves the field's default alone.
void Remember(const CString& key, const CString& name, bool& value) {
    if (int stored = 0; ReadSetting(key, name, stored)) value = stored != 0;
}

}  // namespace

CDlgFreezeOrCloseLayer::CDlgFreezeOrCloseLayer(Mode mode, const CString& dialogName)
    : CModelessDialog(IDD_FREEZE_OR_CLOSE_LAYER), mode_(mode), key_(L"Varnel\\DialogData\\" + dialogName) {
    Remember(key_, L"FreezeInteriorLayer", interior);
    Remember(key_, L"FreezeSimilarLayer", similar);
    ReadSetting(key_, L"ViewFreeze", viewportFreeze);
    OnClick(kInterior, [this] {
        UpdateData();
        // Set before the Escape is sent, so the cancelled pick finds it. The other options need no
        // restart, since they are read only after the pick.
        restart = true;
        SendCommandToExecute(L"\x1b");
    });
    OnClick({kSimilar, kFreezeHere, kFreezeInViewport}, [this] { UpdateData(); });
}

CDlgFreezeOrCloseLayer::~CDlgFreezeOrCloseLayer() {
    // Destroyed here, while the fields and key_ that OnDestroy writes out still exist.
    DestroyWindow();
}

void CDlgFreezeOrCloseLayer::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    if (mode_ == kTurnOff) {
        SetWindowText(L"关闭图层");
        SetText(kSimilar, L"同步关闭包含相同关键字的图层");
        SetText(kInterior, L"关闭块参照、外部参照内部图层");
        Show({kWhere, kFreezeHere, kFreezeInViewport}, false);
    }
    Item(kSimilar).SetTextColor(kSimilarText);
    Item(kSimilar).SetToolTip(mode_ == kTurnOff
                                  ? L"同步关闭形式为“图层名”、“图纸名|图层名”以及“图纸名$n$图层名”的图层"
                                  : L"同步冻结形式为“图层名”、“图纸名|图层名”以及“图纸名$n$图层名”的图层");
    double x = 0, y = 0;
    if (ReadSetting(key_, L"X", x) && ReadSetting(key_, L"Y", y)) MoveWindow({x, y});
    UpdateData(false);
}

void CDlgFreezeOrCloseLayer::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kInterior, interior);
    DDX_Check(dx, kSimilar, similar);
    DDX_Radio(dx, kFreezeHere, viewportFreeze);
}

void CDlgFreezeOrCloseLayer::OnDestroy() {
    WriteSetting(key_, L"FreezeInteriorLayer", interior ? 1 : 0);
    WriteSetting(key_, L"FreezeSimilarLayer", similar ? 1 : 0);
    WriteSetting(key_, L"ViewFreeze", viewportFreeze);
    const CRect frame = GetWindowRect();
    WriteSetting(key_, L"X", frame.left);
    WriteSetting(key_, L"Y", frame.top);
}

void CDlgFreezeOrCloseLayer::OnClose() {
    // The pick is cancelled and, with no restart asked for, the command ends.
    SendCommandToExecute(L"\x1b");
}
