// The chooser of a colour index or a true colour.
#include <algorithm>

#include "host/db/color.h"
#include "host/ui/choosers.h"
#include "host/ui/color_palette.h"
#include "host/ui/dialog.h"
#include "host/ui/template.h"

using namespace ui;

namespace {

// kRed, kGreen and kBlue must stay consecutive and in this order, since DoDataExchange reads them
// as kRed + i and passes them on as red, green and blue.
enum { kIndex = 100, kPalette, kSample, kByLayer, kByBlock, kRed = 110, kGreen, kBlue };

Template TrueColorTemplate() {
    return {kNoId, L"选择颜色",
            Column{Row{Group{L"索引颜色", Column{Canvas{kPalette, kPaletteWidth, kPaletteHeight},
                                                 Row{L"颜色号：", Edit{kIndex}.Width(4), Button{kByLayer, L"ByLayer"},
                                                     Button{kByBlock, L"ByBlock"}, Stretch{}}}},
                       Group{L"真彩色", Column{Form{{L"红：", Edit{kRed}.Width(4)},
                                                    {L"绿：", Edit{kGreen}.Width(4)},
                                                    {L"蓝：", Edit{kBlue}.Width(4)}},
                                               Stretch{}}}},
                   Row{L"颜色：", Canvas{kSample, 96, 24}, Stretch{}}, OkCancel{}}};
}

class TrueColorDialog : public CDialog {
public:
    TrueColorDialog(const AcCmColor& initial, bool allowByLayer)
        : CDialog(TrueColorTemplate()), color(initial), trueColor_(initial.isTrueColor()), allowByLayer_(allowByLayer) {
        OnDraw(kPalette, [this](CDC& dc) { DrawPalette(dc, trueColor_ ? 0 : GetInt(kIndex)); });
        OnDraw(kSample, [this](CDC& dc) { dc.FillRect(dc.Bounds(), Shown()); });
        // An answer of 0 from PaletteIndexAt leaves the number as it is.
        On(kPalette, Event::Click, [this](EventArgs& click) {
            if (const int index = PaletteIndexAt(click.point)) SetNumber(kIndex, index);
        });
        OnDoubleClick(kPalette, [this] { OnOK(); });
        OnClick(kByLayer, [this] { SetNumber(kIndex, AcCmColor::kByLayer); });
        OnClick(kByBlock, [this] { SetNumber(kIndex, AcCmColor::kByBlock); });
        // What was typed or clicked last decides between an index and a true colour.
        OnChange(kIndex, [this] { Take(false); });
        OnChange({kRed, kGreen, kBlue}, [this] { Take(true); });
    }

    AcCmColor color;

private:
    void OnInitDialog() override {
        CDialog::OnInitDialog();
        // Filling the fields can run their Change handlers, and those set trueColor_ after
        // whichever field was written last. So the kind is saved first and put back by Take once
        // all four numbers are in.
        const bool wasTrue = trueColor_;
        SetNumber(kIndex, color.colorIndex());
        SetNumber(kRed, color.red());
        SetNumber(kGreen, color.green());
        SetNumber(kBlue, color.blue());
        Take(wasTrue);
        Enable({kByLayer, kByBlock}, allowByLayer_);
    }

    void DoDataExchange(CDataExchange& dx) override {
        // Only saving passes through here; OnInitDialog fills the fields.
        if (!dx.IsSaving()) return;
        if (trueColor_) {
            int rgb[3] = {};
            for (int i = 0; i < 3; ++i) {
                DDX_Text(dx, kRed + i, rgb[i]);
                DDV_MinMax(dx, rgb[i], 0, 255);
            }
            color = AcCmColor::fromRGB(rgb[0], rgb[1], rgb[2]);
            return;
        }
        int index = 0;
        DDX_Text(dx, kIndex, index);
        // With allowByLayer_ the two special numbers are themselves the ends of the range, so both
        // pass; without it the lowest number taken is 1.
        DDV_MinMax(dx, index, allowByLayer_ ? AcCmColor::kByBlock : 1,
                   allowByLayer_ ? AcCmColor::kByLayer : kLastColorIndex);
        color = AcCmColor(index);
    }

    // Repaints even when the kind stays the same, because the number behind the sample may have
    // changed.
    void Take(bool trueColor) {
        trueColor_ = trueColor;
        Invalidate();
    }

    COLORREF Shown() const {
        if (trueColor_) {
            // The sample is painted while a number is still being typed, so values out of range
            // are bent to the nearest limit: 300 shows as 255. DoDataExchange checks the same
            // limits on saving.
            const auto channel = [this](int id) { return std::clamp(GetInt(id), 0, 255); };
            return RGB(channel(kRed), channel(kGreen), channel(kBlue));
        }
        return acedGetRGB(std::clamp(GetInt(kIndex), AcCmColor::kByBlock, AcCmColor::kByLayer));
    }

    bool trueColor_;
    bool allowByLayer_;
};

}  // namespace

bool acedSetTrueColorDialog(AcCmColor& color, bool allowByLayer) {
    TrueColorDialog dialog(color, allowByLayer);
    if (dialog.DoModal() != IDOK) return false;
    // The caller's colour changes on OK alone; any other way out leaves it untouched.
    color = dialog.color;
    return true;
}
