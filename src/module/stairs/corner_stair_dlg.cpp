#include "module/stairs/corner_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "module/app/input.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace corner_stair_controls;

namespace {

constexpr double kLandingDefault = 1200;
// Neither side of the stairwell may be shorter than this, in millimetres.
constexpr double kLeastStairwell = 2000;

int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

// A landing that must carry a flight of width `width` is at least that long.
double Carrying(double landing, double width) {
    return landing < width ? width + KyvGeLib::_DIST_SNAP : landing;
}

// The messages of each flight's step count: below two, and more than its stretch of the stairwell holds.
constexpr const wchar_t* kStepsWrong[4] = {L"一跑步数不正确", L"二跑步数不正确", L"三跑步数不正确", L"四跑步数不正确"};
constexpr const wchar_t* kStepsTooMany[4] = {L"第一跑踏步数太多!", L"第二跑踏步数太多!", L"第三跑踏步数太多!",
                                             L"第四跑踏步数太多!"};
constexpr int kStepIds[4] = {kStepNum1, kStepNum2, kStepNum3, kStepNum4};
constexpr int kWidthIds[4] = {kWidth1, kWidth2, kWidth3, kWidth4};

}  // namespace

CRectCornerStairDlg::CRectCornerStairDlg(CWnd* parent)
    : CBaseStairDlg(IDD_RECT_CORNER_STAIR, parent), swap_(g_cornerStairValues.steps3), c_(g_cornerStairValues) {
    if (!c_.slabsSet) {
        const double landing = kLandingDefault * DocGetUnitFactor();
        c_.slabLengths.fill(landing);
        c_.slabSizes.fill(landing);
        c_.slabsSet = true;
    }
    const std::initializer_list<int> edits{kStepNum1, kStepNum2,   kStepNum3,     kStepNum4,   kWidth1,
                                           kWidth2,   kWidth3,     kWidth4,       kStepWidth,  kLength,
                                           kWidth,    kRailHeight, kRailWidth,    kRailToSide, kRailDistE,
                                           kRailDist, kSectStep,   kLandingWidth, kSpaceWidth};
    for (const int id : edits) {
        OnChange(id, [this, id] {
            if (!GetText(id).IsEmpty()) OnValueChanged(id, false);
        });
        On(id, ui::Event::KillFocus, [this](ui::EventArgs& e) {
            if (closing_ || e.otherId == IDCANCEL || !Differs(e.id)) return;
            OnValueChanged(e.id, true);
        });
    }
    On(kStepHeight, ui::Event::KillFocus, [this](ui::EventArgs& e) {
        if (closing_ || e.otherId == IDCANCEL || !Differs(kStepHeight)) return;
        OnValueChanged(kStepHeight, true);
        OnValueChanged(kLength, false);
        OnValueChanged(kWidth, false);
    });
    On(kStepNum, ui::Event::KillFocus, [this](ui::EventArgs&) { OnValueChanged(kStepNum, false); });
    On(kStairHeightCombo, ui::Event::KillFocus, [this](ui::EventArgs& e) {
        if (closing_ || e.otherId == IDCANCEL || !Differs(kStairHeightCombo)) return;
        OnValueChanged(kStairHeightCombo, true);
    });
    OnSelect(kStairHeightCombo, [this] { OnHeightChosen(); });
    OnSelect(kFlightCount, [this] { OnFlightCount(); });
    OnClick({kInnerRail,     kLandingRect, kLandingArc,    kLandingNone,  kShowSlab,     kLeftBeam,   kRightBeam,
             kGround,        kMiddle,      kTop,           kAlignLanding, kAlignCentred, kAlignFloor, kClockwise,
             kAnticlockwise, kArrow,       kAscent,        kSlant,        kOnGround,     kOuterRail,  kOuterHandrail,
             kConnectRail,   kOpenRail,    kInnerHandrail, kSymmetric,    kNeed2D,       kNeed3D},
            [this] { UpdateControls(); });
    const std::pair<int, int> picks[] = {{kPickWidth1, kWidth1},   {kPickWidth2, kWidth2}, {kPickWidth3, kWidth3},
                                         {kPickWidth4, kWidth4},   {kPickLength, kLength}, {kPickWidth, kWidth},
                                         {kPickSpace, kSpaceWidth}};
    for (const auto& [button, field] : picks) {
        OnClick(button, [this, field] {
            BeginEditorCommand();
            PickCornerStairValue(*this, field);
            CompleteEditorCommand();
        });
    }
}

CRectCornerStairDlg::~CRectCornerStairDlg() {
    DestroyWindow();
}

int CRectCornerStairDlg::Flights() const {
    return std::clamp(c_.flights.ToInt(), 2, 4);
}

int CRectCornerStairDlg::TotalSteps() const {
    const auto& s = c_.steps;
    switch (Flights()) {
        case 2:
            return s[0] + s[1];
        case 3:
            return s[0] + s[1] + s[2];
        default:
            return s[0] + s[1] + s[2] + s[3];
    }
}

void CRectCornerStairDlg::FollowStepHeight() {
    const int total = TotalSteps();
    if (total <= 0) return;
    values_.stepNum = total;
    values_.stepHeight = FormatLength(values_.stairHeight.ToDouble() / total);
    SetText(kStepHeight, values_.stepHeight);
}

void CRectCornerStairDlg::CapSection() {
    const int total = TotalSteps();
    if (total < c_.sectStep) {
        c_.sectStep = total / 2;
        SetText(kSectStep, Format(L"%d", c_.sectStep));
    }
}

void CRectCornerStairDlg::WriteCounts() {
    for (int i = 0; i < 4; ++i)
        SetText(kStepIds[i], Format(L"%d", c_.steps[i]));
}

void CRectCornerStairDlg::WriteWidths() {
    for (int i = 0; i < 4; ++i)
        SetText(kWidthIds[i], c_.widths[i]);
}

void CRectCornerStairDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Check(dx, kLeftBeam, c_.innerBeam);
    DDX_Check(dx, kRightBeam, c_.outerBeam);
    DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
    DDX_Text(dx, kFlightCount, c_.flights);
    DDX_Check(dx, kSymmetric, c_.symmetric);
    for (int i = 0; i < 4; ++i) {
        DDX_Text(dx, kStepIds[i], c_.steps[i]);
        DDX_Text(dx, kWidthIds[i], c_.widths[i]);
    }
    DDX_Text(dx, kStepWidth, c_.stepWidth);
    DDX_Text(dx, kLength, c_.length);
    DDX_Text(dx, kWidth, c_.width);
    DDX_Radio(dx, kGround, c_.floorType);
    DDX_Radio(dx, kClockwise, c_.startSide);
    DDX_Text(dx, kRailHeight, c_.railHeight);
    DDX_Text(dx, kRailWidth, c_.railWidth);
    DDX_Text(dx, kRailToSide, c_.railToSide);
    DDX_Text(dx, kRailDistE, c_.railDistE);
    DDX_Text(dx, kRailDist, c_.railDist);
    DDX_Check(dx, kConnectRail, c_.connectRail);
    DDX_Check(dx, kOuterHandrail, c_.outerHandrail);
    DDX_Check(dx, kOuterRail, c_.outerRail);
    DDX_Check(dx, kInnerRail, c_.innerRail);
    DDX_Text(dx, kSectStep, c_.sectStep);
    DDX_Check(dx, kShowSlab, c_.showSlab);
    DDX_Check(dx, kArrow, c_.arrow);
    DDX_GroupStatus(dx, kOtherGroup, groupStatus_);
    DDX_Check(dx, kOpenRail, c_.openRail);
    DDX_Check(dx, kInnerHandrail, c_.innerHandrail);
    DDX_Radio(dx, kLandingRect, c_.landingShape);
    DDX_Text(dx, kLandingWidth, c_.landingWidth);
    DDX_Radio(dx, kAlignLanding, c_.alignment);
    DDX_Text(dx, kSpaceWidth, c_.spaceWidth);
}

std::unique_ptr<AcDbEntity> CRectCornerStairDlg::CreateEntity() {
    return CopyOrNewStair(editing_ ? original_.get() : nullptr);
}

void CRectCornerStairDlg::SetEntityData(AcDbEntity& entity) {
    auto* cast = dynamic_cast<TDbRectCornerStair*>(&entity);
    if (!cast) return;
    TDbRectCornerStair& stair = *cast;
    const int flights = Flights();
    const bool symmetric = flights >= 3 && c_.symmetric != 0;
    const double a = A();
    stair.SetSymmetry(symmetric);
    stair.SetStepNum1(c_.steps[0]);
    stair.SetStepNum2(c_.steps[1]);
    stair.SetArrow(c_.arrow);
    stair.SetStepWidth(a);
    stair.SetStepHeight(ExactStepHeight());
    stair.SetRailHeight(c_.railHeight.ToDouble());
    stair.SetRailWidth(c_.railWidth.ToDouble());
    stair.SetRailDistToSide(c_.railToSide.ToDouble());
    stair.SetOpenRail(c_.connectRail ? 0 : c_.openRail);
    stair.SetConnectRail(c_.connectRail);
    stair.SetSectStepNum(c_.sectStep);
    stair.SetRailDist(c_.railDist.ToDouble());
    stair.SetRailDistE(c_.railDistE.ToDouble());
    stair.SetStairFlag(c_.floorType);
    stair.Set(TDbRectCornerStair::kCornerInnerBeam, c_.innerBeam != 0);
    stair.Set(TDbRectCornerStair::kCornerOuterBeam, c_.outerBeam != 0);
    stair.SetStartSide(c_.startSide);
    // The ramp boxes are hidden here: a new stair is never a ramp, whatever another kind's dialog left; an edited one
    // keeps what it had.
    stair.SetAscent(editing_ ? values_.ascent : 0);
    stair.SetSlant(editing_ ? values_.slant : 0);
    stair.SetOnGround(editing_ ? values_.onGround : 0);
    stair.SetDispMode(dispMode_);
    stair.SetAutoOutRail(c_.outerHandrail ? c_.outerRail : 0);
    stair.SetOutRail(c_.outerHandrail);
    stair.SetAutoRail(c_.innerRail);
    stair.SetShowSlab(c_.showSlab);
    stair.SetStairNum(flights);

    // The landings follow the stairwell.
    const double length = L() - a * (c_.steps[1] - 1);
    if (flights == 2) {
        Len(1) = Len(2) = length;
        Size(1) = Size(2) = W() - a * (c_.steps[0] - 1);
    } else {
        const double e = (length - Len(1) - Len(2)) / 2;
        Len(1) += e;
        Len(2) += e;
        if (flights == 3 && symmetric) Size(1) = Size(2) = W() - a * (c_.steps[0] - 1);
        if (flights == 4) {
            const double f = (W() - a * (c_.steps[2] - 1) - Size(2) - Size(3)) / 2;
            Size(1) += f;
            Size(2) += f;
            Size(3) += f;
            if (symmetric) {
                Len(3) = Len(2);
                Size(2) = Size(1);
            }
        }
    }

    const double w1 = Wd(1), w2 = Wd(2), w3 = Wd(3), w4 = Wd(4);
    stair.SetSlabLength1(Carrying(Len(1), w1));
    stair.SetSlabSize1(Carrying(Size(1), w2));
    stair.SetStairWidth1(w1);
    stair.SetStairWidth2(w2);
    if (flights >= 3) {
        if (symmetric) {
            stair.SetSlabLength2(Carrying(Len(2), w1));
            stair.SetStairWidth3(w1);
            stair.SetSlabSize2(stair.GetSlabSize1());
            S(3) = S(1);
            stair.SetStepNum3(S(1));
            if (flights == 4) {
                stair.SetSlabSize3(Size(3));
                stair.SetSlabLength3(stair.GetSlabLength2());
                S(4) = S(2);
                stair.SetStepNum4(S(2));
                stair.SetStairWidth4(w2);
            }
        } else {
            stair.SetSlabLength2(Carrying(Len(2), w3));
            stair.SetSlabSize2(Carrying(Size(2), w2));
            stair.SetStairWidth3(w3);
            stair.SetStepNum3(S(3));
            if (flights == 4) {
                stair.SetSlabSize3(Carrying(Size(3), w4));
                stair.SetSlabLength3(Carrying(Len(3), w3));
                stair.SetStepNum4(S(4));
                stair.SetStairWidth4(w4);
            }
        }
    }
    stair.SetSymmetry(symmetric);
    if (editing_) original_ = std::make_unique<TDbRectCornerStair>(stair);
}

void CRectCornerStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbRectCornerStair&>(entity);
    editing_ = true;
    original_ = std::make_unique<TDbRectCornerStair>(stair);
    c_.symmetric = stair.IsSymmetry();
    values_.stepHeight = FormatLength(stair.GetStepHeight());
    c_.stepWidth = FormatNumberByLuprec(stair.GetStepWidth());
    S(1) = stair.GetStepNum1();
    S(2) = stair.GetStepNum2();
    c_.railHeight = FormatNumberByLuprec(stair.GetRailHeight());
    c_.railWidth = FormatNumberByLuprec(stair.GetRailWidth());
    c_.railToSide = FormatNumberByLuprec(stair.GetRailDistToSide());
    c_.floorType = stair.GetStairFlag();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    dispMode_ = stair.GetDispMode();
    LoadDisplayMode(dispMode_);
    c_.startSide = stair.GetStartSide();
    c_.outerRail = stair.IsAutoOutRail();
    c_.outerHandrail = stair.IsOutRail();
    c_.innerBeam = stair.Has(TDbRectCornerStair::kCornerInnerBeam);
    c_.outerBeam = stair.Has(TDbRectCornerStair::kCornerOuterBeam);
    c_.arrow = stair.IsArrow();
    c_.railDist = FormatNumberByLuprec(stair.GetRailDist());
    c_.railDistE = FormatNumberByLuprec(stair.GetRailDistE());
    c_.sectStep = static_cast<int>(stair.GetSectStepNum());
    c_.innerRail = stair.IsAutoRail();
    c_.widths = {FormatNumberByLuprec(stair.GetStairWidth1()), FormatNumberByLuprec(stair.GetStairWidth2()),
                 FormatNumberByLuprec(stair.GetStairWidth3()), FormatNumberByLuprec(stair.GetStairWidth4())};
    S(3) = stair.GetStepNum3();
    S(4) = stair.GetStepNum4();
    c_.openRail = stair.IsOpenRail();
    c_.connectRail = stair.IsConnectRail();
    c_.showSlab = stair.IsShowSlab();
    const int flights = stair.GetStairNum();
    c_.flights = Format(L"%i", flights);
    for (int i = 1; i <= 3; ++i) {
        Len(i) = stair.GetLandingLength(i);
        Size(i) = stair.GetLandingSize(i);
    }
    if (c_.symmetric) {
        // The repeated flights are those of flights 1 and 2, whatever the stair kept for 3 and 4.
        Len(3) = Len(2);
        Size(2) = Size(1);
        S(3) = S(1);
        c_.widths[2] = c_.widths[0];
        if (flights == 4) {
            S(4) = S(2);
            c_.widths[3] = c_.widths[1];
        }
    }
    values_.stepNum = S(1) + S(2) + S(3) + S(4);
    const double a = stair.GetStepWidth();
    if (flights == 2) {
        c_.length = FormatNumberByLuprec(a * (S(2) - 1) + Len(1));
        c_.width = FormatNumberByLuprec(a * (S(1) - 1) + Size(1));
    } else {
        c_.length = FormatLength(a * (S(2) - 1) + Len(1) + Len(2));
        if (flights == 3 && c_.symmetric) c_.width = FormatNumberByLuprec(a * (S(1) - 1) + Size(1));
        if (flights == 4) c_.width = FormatNumberByLuprec(a * ((c_.symmetric ? S(1) : S(3)) - 1) + Size(2) + Size(3));
    }
}

int CRectCornerStairDlg::ShowMessage(const CString& text) {
    return MessageBox(text, L"AutoCAD");
}

void CRectCornerStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData();
    c_.floorType = IsChecked(kGround) ? kGroundStorey : IsChecked(kMiddle) ? kMiddleStorey : kTopStorey;
    Enable(kConnectRail, c_.floorType != kGroundStorey);
    dispMode_ = DisplayMode();
    Enable(kArrow, values_.need2D != 0);
    Enable(kOuterRail, c_.outerHandrail != 0);
    const int flights = Flights();
    if (flights == 2) c_.symmetric = 0;
    const bool symmetric = c_.symmetric != 0;
    const bool third = flights >= 3 && !symmetric;
    const bool fourth = flights == 4 && !symmetric;
    Enable({kStepNum3, kStepNum3Spin, kPickWidth3, kWidth3}, third);
    Enable({kStepNum4, kStepNum4Spin, kPickWidth4, kWidth4}, fourth);
    Enable({kPickLength, kLength}, true);
    Enable({kPickWidth, kWidth}, !(flights == 3 && !symmetric));
    Enable(kSymmetric, flights != 2);
    if (symmetric) {
        S(3) = S(1);
        c_.widths[2] = c_.widths[0];
        if (flights == 4) {
            S(4) = S(2);
            c_.widths[3] = c_.widths[1];
        }
    }
    Enable(kOpenRail, c_.connectRail == 0);
    Enable(kInnerRail, c_.innerHandrail != 0);
    UpdateData(false);
    if (symmetric && flights == 3) {
        OnValueChanged(kLength, false);
        OnValueChanged(kWidth, false);
    }
    UpdatePreview();
}

void CRectCornerStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    for (const int spin : {kStepNum1Spin, kStepNum2Spin, kStepNum3Spin, kStepNum4Spin})
        Item<CSpinButtonCtrl>(spin).SetRange(2, kMostSpunSteps);
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, kMostSpunSteps);
    UpdateData();
    values_.stairHeight = FormatWholeMillimetres(TotalSteps() * values_.stepHeight.ToDouble());
    values_.stepNum = TotalSteps();
    if (Flights() == 2) Enable(kSymmetric, false);
    CComboBox combo = ComboBox(kStairHeightCombo);
    if (combo.FindStringExact(values_.stairHeight) < 0) combo.AddString(values_.stairHeight);
    UpdateData(false);
    initDone_ = true;
    UpdateControls();
    UpdatePreview();
}

bool CRectCornerStairDlg::Differs(int id) const {
    const double typed = GetText(id).ToDouble();
    const auto differs = [typed](double kept) { return std::abs(typed - kept) >= KyvGeLib::_DIST_SNAP; };
    for (int i = 0; i < 4; ++i) {
        if (id == kStepIds[i]) return GetInt(id) != c_.steps[i];
        if (id == kWidthIds[i]) return differs(c_.widths[i].ToDouble());
    }
    switch (id) {
        case kSectStep:
            return GetInt(id) != c_.sectStep;
        case kStairHeightCombo:
            return differs(values_.stairHeight.ToDouble());
        case kStepHeight:
            return differs(values_.stepHeight.ToDouble());
        case kStepWidth:
            return differs(A());
        case kLength:
            return differs(L());
        case kWidth:
            return differs(W());
        case kRailHeight:
            return differs(c_.railHeight.ToDouble());
        case kRailWidth:
            return differs(c_.railWidth.ToDouble());
        case kRailToSide:
            return differs(c_.railToSide.ToDouble());
        case kRailDistE:
            return differs(c_.railDistE.ToDouble());
        case kRailDist:
            return differs(c_.railDist.ToDouble());
        default:
            return true;
    }
}

bool CRectCornerStairDlg::OnValueChanged(int id, bool report) {
    if (!Item(kPreview).IsWindow() || !IsWindow() || !Item(id).IsWindow() || inChange_ || !initDone_) return false;
    {
        const TPushValue<bool> guard(inChange_, true);
        if (!TakeValue(id, GetText(id), report)) return false;
    }
    UpdatePreview();
    msgShown_ = false;
    return false;
}

bool CRectCornerStairDlg::TakeValue(int id, const CString& text, bool report) {
    const double v = text.ToDouble();
    const int n = text.ToInt();
    const double snap = KyvGeLib::_DIST_SNAP;
    CString message;
    CString kept;
    bool accepted = true;
    for (int i = 0; i < 4; ++i) {
        if (id == kStepIds[i]) {
            accepted = TakeFlightSteps(i + 1, n, message);
            kept = Format(L"%d", c_.steps[i]);
        } else if (id == kWidthIds[i]) {
            accepted = TakeFlightWidth(i + 1, v, message);
            kept = c_.widths[i];
        }
    }
    switch (id) {
        case kStairHeightCombo:
            accepted = TakeStairHeight(text, message, kept);
            break;
        case kStepHeight:
            accepted = TakeStepHeight(v, message, kept);
            break;
        case kStepWidth:
            accepted = v >= snap;
            if (accepted)
                c_.stepWidth = text;
            else
                message = L"踏步宽度不正确", kept = c_.stepWidth;
            break;
        case kLength:
        case kWidth:
            accepted = TakeSpace(id, v, message);
            kept = id == kLength ? c_.length : c_.width;
            break;
        case kSectStep:
            accepted = n >= 1;
            if (accepted) {
                Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, std::max(TotalSteps(), 1));
                c_.sectStep = n;
            } else {
                message = L"剖切步数不正确", kept = Format(L"%d", c_.sectStep);
            }
            break;
        case kRailHeight:
        case kRailWidth:
        case kRailToSide:
        case kRailDistE:
        case kRailDist:
            accepted = TakeRailValue(id, text, message, kept);
            break;
        default:
            break;
    }
    if (!accepted) {
        if (!message.IsEmpty()) Refuse(id, message, kept, report);
        return false;
    }
    return true;
}

void CRectCornerStairDlg::ShareSteps(int total) {
    const int flights = Flights();
    if (flights == 2) {
        S(1) = total / 2;
        S(2) = total - S(1);
    } else if (flights == 3) {
        S(1) = S(3) = total / 3;
        S(2) = total - 2 * S(1);
    } else {
        S(1) = S(3) = total / 4;
        S(2) = S(4) = (total - 2 * S(1)) / 2;
    }
}

bool CRectCornerStairDlg::TakeStairHeight(const CString& text, CString& message, CString& kept) {
    const double v = text.ToDouble();
    const double h = values_.stepHeight.ToDouble();
    const int flights = Flights();
    const int total = static_cast<int>(v / h + 0.5);
    const int least = flights == 2 ? 4 : 2 * flights;  // every flight at two steps or more
    // A flight keeps at most 255 risers: the largest share of the total is that of flight 2.
    const int largest = flights == 2   ? total - total / 2
                        : flights == 3 ? total - 2 * (total / 3)
                                       : (total - 2 * (total / 4) + 1) / 2;
    const bool accepted =
        v >= 4 * h - KyvGeLib::_DIST_SNAP && v <= kHighestStair && total >= least && largest <= kMaxFlightSteps;
    if (!accepted) {
        message = L"梯段高度不正确!";
        kept = FormatLength(TotalSteps() * h);
        return false;
    }
    values_.stairHeight = text;
    ShareSteps(total);
    WriteCounts();
    FollowStepHeight();
    CapSection();
    return true;
}

bool CRectCornerStairDlg::TakeStepHeight(double v, CString& message, CString& kept) {
    const double snap = KyvGeLib::_DIST_SNAP;
    const int flights = Flights();
    const double height = values_.stairHeight.ToDouble();
    const int total = std::abs(v) > snap ? static_cast<int>(height / v + 0.5) : 0;
    bool accepted = std::abs(v) > snap && total >= 4 && (total + 1) / 2 <= kMaxFlightSteps;
    if (accepted && flights == 2) {
        ShareSteps(total);
    } else if (accepted && flights == 3) {
        // The middle flight must fit along the length between the end flights.
        const bool symmetric = c_.symmetric != 0;
        const double across = symmetric ? Wd(1) : Wd(3);
        const int most = Trunc((L() - Wd(1) - across) / A()) + 1;
        const int second = std::min(total / 3, most);
        const int first = (total - second) / 2;
        accepted = first >= 2 && second >= 2;
        if (accepted) {
            S(1) = S(3) = first;
            S(2) = second;
        }
    } else if (accepted) {
        accepted = total / 4 >= 2 && (total - 2 * (total / 4)) / 2 >= 2;
        if (accepted) ShareSteps(total);
    }
    if (!accepted) {
        message = L"踏步高度不正确";
        kept = values_.stepHeight;
        return false;
    }
    WriteCounts();
    FollowStepHeight();
    CapSection();
    return true;
}

bool CRectCornerStairDlg::TakeRailValue(int id, const CString& text, CString& message, CString& kept) {
    const double v = text.ToDouble();
    const double a = A();
    struct Rule {
        int id;
        CString* value;
        double least;
        const wchar_t* message;
    };
    const int upper = Flights() == 3 ? S(1) : S(2) - 1;
    const Rule rules[] = {
        {kRailHeight, &c_.railHeight, KyvGeLib::_DIST_SNAP, L"扶手高度不正确"},
        {kRailWidth, &c_.railWidth, KyvGeLib::_DIST_SNAP, L"扶手宽度不正确"},
        {kRailToSide, &c_.railToSide, -kRailOutsideWidths * c_.railWidth.ToDouble(), L"扶手距边距离不正确"},
        {kRailDistE, &c_.railDistE, -0.5 * a * upper, L"上端扶手伸出距离不正确"},
        {kRailDist, &c_.railDist, -0.5 * a * (S(1) - 1), L"下端扶手伸出距离不正确"},
    };
    bool accepted = true;
    for (const Rule& rule : rules) {
        if (rule.id != id) continue;
        const StairRefusal refusal = rule.id == kRailDistE || rule.id == kRailDist
                                         ? RailExtensionRefusal(ParseNumber(text.Trimmed()), rule.least, rule.message)
                                     : v >= rule.least ? StairRefusal()
                                                       : StairRefusal(rule.message);
        accepted = !refusal;
        if (accepted)
            *rule.value = text;
        else
            message = *refusal, kept = *rule.value;
    }
    return accepted;
}

bool CRectCornerStairDlg::TakeFlightSteps(int flight, int n, CString& message) {
    const double a = A();
    const int flights = Flights();
    const bool symmetric = flights >= 3 && c_.symmetric != 0;
    const double w1 = Wd(1), w2 = Wd(2), w3 = Wd(3), w4 = Wd(4);
    const auto range = [this](int spin, double room) {
        const int k = Trunc(room);
        Item<CSpinButtonCtrl>(spin).SetRange(2, k <= 0 ? 19 : k + 1);
    };
    const auto tooMany = [&](int which) { message = kStepsTooMany[which - 1]; };
    if (n < 2) {
        message = kStepsWrong[flight - 1];
        return false;
    }
    // A flight keeps its risers in a byte.
    if (n > kMaxFlightSteps) return tooMany(flight), false;
    switch (flight) {
        case 1: {
            if (flights == 2 || (flights == 3 && symmetric))
                range(kStepNum1Spin, (W() - w2) / a);
            else if (flights == 4)
                range(kStepNum1Spin, (W() - w2 - w4) / a);
            else
                range(kStepNum1Spin, 18);
            const double d = W() - a * (n - 1);
            if (flights == 2 || (flights == 3 && symmetric)) {
                if (d < w2) return tooMany(1), false;
                S(1) = n;
                if (flights == 3) S(3) = n, c_.widths[2] = c_.widths[0], SetText(kWidth3, c_.widths[2]);
                Size(1) = Size(2) = Size(3) = d;
            } else if (flights == 3) {
                const double kept = a * (S(1) - 1) + Size(1);
                S(1) = n;
                Size(1) = kept <= w2 + a * (n - 1) ? w2 : kept - a * (n - 1);
            } else if (symmetric) {
                if (d < 2 * w2) return tooMany(1), false;
                S(1) = S(3) = n;
                S(4) = S(2);
                c_.widths[2] = c_.widths[0];
                c_.widths[3] = c_.widths[1];
                WriteWidths();
                Size(1) = Size(2) = Size(3) = d / 2;
            } else {
                if (d < w2 + w4) return tooMany(1), false;
                S(1) = n;
                Size(1) = w2 + (d - w2 - w4) / 2;
            }
            break;
        }
        case 2: {
            range(kStepNum2Spin, flights == 2 ? (L() - w1) / a : (L() - w1 - (symmetric ? w1 : w3)) / a);
            const double d = L() - a * (n - 1);
            if (flights == 2) {
                if (d < w1) return tooMany(2), false;
                S(2) = n;
                Len(1) = d;
            } else if (!symmetric) {
                if (d < w1 + w3) return tooMany(2), false;
                S(2) = n;
                Len(1) = w1 + (d - w1 - w3) / 2;
                Len(2) = w3 + (d - w1 - w3) / 2;
            } else {
                if (d < 2 * w1) return tooMany(2), false;
                S(2) = S(4) = n;
                Len(1) = Len(2) = Len(3) = d / 2;
            }
            break;
        }
        case 3: {
            range(kStepNum3Spin, flights == 4 ? (W() - w2 - w4) / a : 18);
            if (flights != 4) {
                const double kept = a * (S(3) - 1) + Size(2);
                S(3) = n;
                Size(2) = kept <= w2 + a * (n - 1) ? w2 : kept - a * (n - 1);
            } else {
                const double r = W() - a * (n - 1) - w2 - w4;
                if (r < 0) return tooMany(3), false;
                S(3) = n;
                Size(2) = w2 + r / 2;
                Size(3) = w4 + r / 2;
            }
            break;
        }
        default: {
            range(kStepNum4Spin, (L() - w1 - w3) / a);
            const double r = L() - w1 - w3 - a * (n - 1);
            if (r < 0) return tooMany(4), false;
            S(4) = n;
            Len(3) = w3 + r / 2;
            break;
        }
    }
    WriteCounts();
    FollowStepHeight();
    CapSection();
    return true;
}

bool CRectCornerStairDlg::TakeFlightWidth(int flight, double v, CString& message) {
    const bool taken = flight == 1   ? TakeFirstWidth(v, message)
                       : flight == 2 ? TakeSecondWidth(v, message)
                       : flight == 3 ? TakeThirdWidth(v, message)
                                     : TakeFourthWidth(v, message);
    if (!taken) return false;
    WriteCounts();
    FollowStepHeight();
    return true;
}

void CRectCornerStairDlg::SetSteps(std::initializer_list<int> flights, int steps) {
    for (const int flight : flights)
        S(flight) = steps;
}

bool CRectCornerStairDlg::TakeFirstWidth(double v, CString& message) {
    const double a = A();
    const double snap = KyvGeLib::_DIST_SNAP;
    const int flights = Flights();
    const bool symmetric = flights >= 3 && c_.symmetric != 0;
    const double w3 = Wd(3);
    const double length = L();
    const CString text = FormatNumberByLuprec(v);
    message = L"一跑梯段宽不正确";
    if (v < snap || (flights >= 3 && v > length)) return false;
    if (flights == 2 || symmetric) {
        const double taken = flights == 2 ? v : 2 * v;
        const double part = flights == 2 ? 1 : 0.5;
        if (taken >= length - a) return false;
        double room = length - a * (S(2) - 1);
        if (taken > room) {
            const int k = Trunc((length - taken) / a);
            if (k <= 0) return false;
            SetSteps({2, 4}, k + 1);
            room = length - a * k;
        }
        c_.widths[0] = c_.widths[2] = text;
        Len(1) = Len(2) = Len(3) = room * part;
    } else {
        if (v >= length - a - w3) return false;
        double room = length - a * (S(2) - 1);
        if (v > room - w3) {
            const int k = Trunc((length - v - w3) / a);
            if (k < 1) return false;
            S(2) = k + 1;
            room = length - a * k;
        }
        S(4) = S(2);
        c_.widths[0] = text;
        const double e = (room - v - w3) / 2;
        Len(1) = v + e;
        Len(2) = Len(3) = w3 + e;
    }
    return true;
}

bool CRectCornerStairDlg::TakeSecondWidth(double v, CString& message) {
    const double a = A();
    const double snap = KyvGeLib::_DIST_SNAP;
    const int flights = Flights();
    const bool symmetric = flights >= 3 && c_.symmetric != 0;
    const double w4 = Wd(4);
    const double width = W();
    const CString text = FormatNumberByLuprec(v);
    message = L"二跑宽度不正确";
    if (v < snap || v > width) return false;
    message = L"二跑梯段宽不正确";
    if (flights == 2 || (flights == 3 && symmetric) || (flights == 4 && symmetric)) {
        // The flight lies across the stairwell's width: it is measured against W.
        const double taken = flights == 4 ? 2 * v : v;
        const double part = flights == 4 ? 0.5 : 1;
        if (taken >= width - a) return false;
        double room = width - a * (S(1) - 1);
        if (taken > room) {
            const int k = Trunc((width - taken) / a);
            if (k < 1) return false;
            SetSteps({1, 3}, k + 1);
            room = width - a * k;
        }
        c_.widths[1] = c_.widths[3] = text;
        Size(1) = Size(2) = Size(3) = room * part;
    } else if (flights == 3) {
        const double p1 = a * (S(1) - 1) + Size(1);
        const double p3 = a * (S(3) - 1) + Size(2);
        if (v > p1 - a || v > p3 - a) return false;
        if (v > Size(1) && v > Size(2)) {
            const int k1 = Trunc((p1 - v) / a);
            const int k3 = Trunc((p3 - v) / a);
            if (k1 <= 0 || k3 <= 0) return false;
            S(1) = k1 + 1;
            S(3) = k3 + 1;
            Size(1) = p1 - a * k1;
            Size(2) = p3 - a * k3;
        } else if (v > Size(2)) {
            S(3) = Trunc((p3 - v) / a) + 1;
            Size(2) = p3 - a * (S(3) - 1);
        } else if (v > Size(1)) {
            S(1) = Trunc((p1 - v) / a) + 1;
            Size(1) = p1 - a * (S(1) - 1);
        }
        c_.widths[1] = c_.widths[3] = text;
    } else {
        const double q = width - w4;
        if (v > q - a) return false;
        const double beside1 = q - a * (S(1) - 1);
        if (v > beside1 && v > Size(1) + Size(2) - w4) {
            const int k = Trunc((q - v) / a);
            if (k < 1) return false;
            SetSteps({1, 3}, k + 1);
            const double r = (q - a * k - v) / 2;
            Size(1) = Size(2) = v + r;
            Size(3) = w4 + r;
        } else if (v > beside1 || v > Size(2)) {
            if (v > beside1)
                S(1) = Trunc((q - v) / a) + 1;
            else
                S(3) = Trunc((q - v) / a) + 1;
            Size(1) = v + (q - a * (S(1) - 1) - v) / 2;
            const double r = (q - a * (S(3) - 1) - v) / 2;
            Size(2) = v + r;
            Size(3) = w4 + r;
        }
        c_.widths[1] = text;
    }
    return true;
}

bool CRectCornerStairDlg::TakeThirdWidth(double v, CString& message) {
    const double a = A();
    const double snap = KyvGeLib::_DIST_SNAP;
    const int flights = Flights();
    const double w1 = Wd(1);
    const double length = L();
    const CString text = FormatNumberByLuprec(v);
    message = L"三跑梯段宽不正确";
    if (v < snap || v > length - w1 - a) return false;
    const int k = Trunc((length - w1 - v) / a);
    if (flights == 3) {
        double room = length - w1 - a * (S(2) - 1);
        if (v > room) {
            if (k < 1) return false;
            SetSteps({2, 4}, k + 1);
            room = length - w1 - a * k;
        }
        c_.widths[2] = text;
        const double e = (room - v) / 2;
        Len(1) = w1 + e;
        Len(2) = Len(3) = v + e;
    } else {
        const bool beyond2 = v > length - w1 - a * (S(2) - 1);
        const bool beyond4 = v > length - w1 - a * (S(4) - 1);
        if ((beyond2 || beyond4) && k < 1) return false;
        if (beyond2) S(2) = k + 1;
        if (beyond4) S(4) = k + 1;
        c_.widths[2] = text;
        const double e2 = (length - w1 - v - a * (S(2) - 1)) / 2;
        Len(1) = w1 + e2;
        Len(2) = v + e2;
        Len(3) = v + (length - w1 - v - a * (S(4) - 1)) / 2;
    }
    return true;
}

bool CRectCornerStairDlg::TakeFourthWidth(double v, CString& message) {
    const double a = A();
    const double snap = KyvGeLib::_DIST_SNAP;
    const double w2 = Wd(2);
    const double width = W();
    const CString text = FormatNumberByLuprec(v);
    message = L"四跑梯段宽不正确";
    if (v < snap) return false;
    message = L"四跑梯段宽度不正确";
    if (v > width - w2 - a) return false;
    const int k = Trunc((width - w2 - v) / a);
    const bool beyond1 = v > width - w2 - a * (S(1) - 1);
    const bool beyond3 = v > width - w2 - a * (S(3) - 1);
    if ((beyond1 || beyond3) && k < 1) return false;
    if (beyond1) S(1) = k + 1;
    if (beyond3) S(3) = k + 1;
    c_.widths[3] = text;
    Size(1) = w2 + (width - w2 - v - a * (S(1) - 1)) / 2;
    const double r3 = (width - w2 - v - a * (S(3) - 1)) / 2;
    Size(2) = w2 + r3;
    Size(3) = v + r3;
    return true;
}

bool CRectCornerStairDlg::TakeSpace(int id, double v, CString& message) {
    const double a = A();
    const int flights = Flights();
    const bool symmetric = flights >= 3 && c_.symmetric != 0;
    const double w1 = Wd(1), w2 = Wd(2), w3 = Wd(3), w4 = Wd(4);
    const double least = LeastSpace(id);
    const CString text = FormatNumberByLuprec(v);
    const auto stepsTo = [this](std::initializer_list<int> list, int steps) {
        for (const int flight : list)
            S(flight) = steps;
    };
    if (id == kLength) {
        message = L"梯间总长不正确";
        if (v < least) return false;
        if (flights >= 3) Len(1) = Len(2) = Len(3) = w1;
        const double taken = flights == 2 ? w1 : symmetric ? 2 * w1 : w1 + w3;
        double room = v - a * (S(2) - 1);
        if (room <= taken) {
            const int k = Trunc((v - taken) / a);
            if (v <= taken || k <= 0) return false;
            stepsTo({2, 4}, k + 1);
            room = v - a * k;
        }
        c_.length = text;
        if (flights == 2) {
            Len(1) = room;
            Len(2) = Len(3) = w3;
        } else if (symmetric) {
            Len(1) = Len(2) = Len(3) = room / 2;
        } else {
            const double e = (room - w1 - w3) / 2;
            Len(1) = w1 + e;
            Len(2) = Len(3) = w3 + e;
        }
    } else {
        message = L"梯间总宽不正确";
        if (v < least) return false;
        if (flights == 3 && !symmetric) {
            c_.width = text;
            return true;
        }
        if (flights == 4 && !symmetric) {
            const int m = std::min(S(1), S(3));
            if (v > w2 + w4 + a * (m - 1)) {
                stepsTo({1, 3}, m);
            } else {
                const int k = Trunc((v - w2 - w4) / a);
                if (v <= w2 + w4 || k <= 0) return false;
                stepsTo({1, 3}, k + 1);
            }
            const double e = (v - a * (S(1) - 1) - w2 - w4) / 2;
            Size(1) = Size(2) = w2 + e;
            Size(3) = w4 + e;
        } else {
            const double taken = flights == 4 ? 2 * w2 : w2;
            const double part = flights == 4 ? 0.5 : 1;
            double room = v - a * (S(1) - 1);
            if (room <= taken) {
                const int k = Trunc((v - taken) / a);
                if (v <= taken || k <= 0) return false;
                stepsTo({1, 3}, k + 1);
                room = v - a * k;
            }
            Size(1) = Size(2) = room * part;
            if (flights == 4) Size(3) = room * part;
        }
        c_.width = text;
    }
    WriteCounts();
    FollowStepHeight();
    return true;
}

double CRectCornerStairDlg::LeastSpace(int) const {
    return kLeastStairwell * DocGetUnitFactor();
}

void CRectCornerStairDlg::OnHeightChosen() {
    CComboBox combo = ComboBox(kStairHeightCombo);
    if (combo.GetCurSel() < 0) return;
    const CString text = combo.GetText(combo.GetCurSel());
    const double h = values_.stepHeight.ToDouble();
    const double v = text.ToDouble();
    const int flights = Flights();
    const int total = static_cast<int>(v / h + 0.5);
    // Below four steps, or a flight under two: the list shows the entry and the height stays.
    if (v < 4 * h - KyvGeLib::_DIST_SNAP || total < (flights == 2 ? 4 : 2 * flights)) return;
    {
        const TPushValue<bool> guard(inChange_, true);
        values_.stairHeight = text;
        combo.SetWindowText(text);
        ShareSteps(total);
        // Four flights not kept symmetric: the last one takes the step that an odd share leaves.
        if (flights == 4 && !c_.symmetric) S(4) = total - S(1) - S(2) - S(3);
        WriteCounts();
        FollowStepHeight();
    }
    OnValueChanged(kLength, false);
    OnValueChanged(kWidth, false);
    UpdatePreview();
}

void CRectCornerStairDlg::OnFlightCount() {
    CComboBox list = ComboBox(kFlightCount);
    if (list.GetCurSel() < 0) return;
    const int before = Flights();
    const double a = A();
    const double q = Size(3) + Size(2) + a * (S(3) - S(1)) - Size(1);
    c_.flights = list.GetText(list.GetCurSel());
    const int flights = Flights();
    {
        const TPushValue<bool> guard(inChange_, true);
        if (flights == 2) {
            Enable(kSymmetric, false);
            if (before >= 3) S(2) += Trunc(Len(2) / a), S(4) = S(2);
            if (before == 4) S(1) += Trunc(q / a), S(3) = S(1);
        } else {
            Enable(kSymmetric, true);
            SetCheck(kSymmetric, true);
            c_.symmetric = 1;
            if (flights == 3 && before == 4) S(1) += Trunc(q / a);
            S(3) = S(1);
            if (flights == 4) S(4) = S(2);
        }
        WriteCounts();
        FollowStepHeight();
    }
    OnValueChanged(kLength, false);
    OnValueChanged(kWidth, false);
    CapSection();
    UpdateControls();
}
