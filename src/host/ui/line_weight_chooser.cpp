// The chooser of line weights.
#include "host/db/entity.h"
#include "host/ui/choosers.h"
#include "host/ui/dialog.h"
#include "host/ui/template.h"

using namespace ui;

namespace {

enum { kWeights = 100 };

// In hundredths of a millimetre.
constexpr int kStandardWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// The two named weights are tested before the sign, so any other negative value reads as the
// default. The rest are hundredths of a millimetre: 25 is shown as 0.25.
CString LineWeightName(int weight) {
    if (weight == AcDb::kLnWtByLayer) return L"ByLayer";
    if (weight == AcDb::kLnWtByBlock) return L"ByBlock";
    if (weight < 0) return L"默认";
    return Format(L"%.2f 毫米", weight / 100.0);
}

// The weights offered, in the order shown.
std::vector<int> Offered(bool offersByLayer) {
    // The order matters beyond looks: a weight's position here is its row in the list, which is
    // how the dialog finds the row to select and reads the choice back.
    std::vector<int> weights;
    if (offersByLayer) weights = {AcDb::kLnWtByLayer, AcDb::kLnWtByBlock};
    weights.push_back(AcDb::kLnWtByLwDefault);
    weights.insert(weights.end(), std::begin(kStandardWeights), std::end(kStandardWeights));
    return weights;
}

class LineWeightDialog : public CDialog {
public:
    LineWeightDialog(int initial, bool offersByLayer)
        : CDialog(Template{kNoId, L"线宽", Column{List{kWeights}.Lines(12).Width(12), OkCancel{}}}),
          weight(initial),
          weights_(Offered(offersByLayer)) {
        OnDoubleClick(kWeights, [this] { OnOK(); });
    }

    int weight;

private:
    void OnInitDialog() override {
        CDialog::OnInitDialog();
        auto list = ListBox(kWeights);
        for (const int offered : weights_)
            list.AddString(LineWeightName(offered));
        const auto found = std::ranges::find(weights_, weight);
        // A weight that is not offered selects the first row. With by-layer offered, 13 is at row
        // 6: three special rows, then 0, 5 and 9 come before it.
        list.SetCurSel(found == weights_.end() ? 0 : int(found - weights_.begin()));
    }

    void DoDataExchange(CDataExchange& dx) override {
        if (!dx.IsSaving()) return;
        const int chosen = GetCurSel(kWeights);
        // With no row selected the old weight stays.
        if (chosen >= 0) weight = weights_[chosen];
    }

    std::vector<int> weights_;
};

}  // namespace

bool acedSetLineWeightDialog(int& weight, bool offersByLayer) {
    LineWeightDialog dialog(weight, offersByLayer);
    if (dialog.DoModal() != IDOK) return false;
    // The caller's weight is written after OK alone; a cancel leaves it as it was.
    weight = dialog.weight;
    return true;
}
