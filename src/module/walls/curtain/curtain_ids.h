// The ids of the curtain wall sheet's pages and of the wall part dialog, and of their controls.
#pragma once

inline constexpr int IDD_CURTAIN_DIVISION = 5035;
inline constexpr int IDD_CURTAIN_TRANSOM = 5036;
inline constexpr int IDD_CURTAIN_MULLION = 5047;
inline constexpr int IDD_WALL_PART = 5211;

namespace curtain_division {

inline constexpr int kGlassLayer = 5099;
inline constexpr int kTopFrame = 5110;
inline constexpr int kBottomFrame = 5111;

// The controls of one direction.
struct Ids {
    int total;
    int count;
    int countSpin;
    int equal;
    int sizes;
};
inline constexpr Ids kRows{1065, 5104, 5102, 5091, 5108};
inline constexpr Ids kColumns{5098, 5105, 5103, 5092, 5109};

}  // namespace curtain_division

namespace curtain_frame {
enum : int {
    kLayer = 5099,
    kSectionWidth = 1090,
    kSectionLength = 5098,
    kAlignment = 5502,
    kHidden = 5100,
    kOffset = 5097,
    kOffsetSpin = 5101,
    kPreview = 5036,
};
}  // namespace curtain_frame

namespace wall_part {
enum : int {
    kLeftOn = 5546,
    kLeftLabel = 5560,
    kLeftWidth = 5547,
    kLeftSpin = 5548,
    kRightOn = 5549,
    kRightLabel = 5561,
    kRightWidth = 5390,
    kRightSpin = 5550,
    kHeightOn = 5285,
    kHeight = 5370,
    kElevationOn = 5551,
    kElevation = 5552,
    kMaterialOn = 5553,
    kMaterial = 5554,
    kUsageOn = 5265,
    kUsage = 5555,
    kInsulationGroup = 5556,
    kLeftInsulated = 5557,
    kLeftInsulation = 5231,
    kRightInsulated = 5558,
    kRightInsulation = 5211,
    kEndsInsulated = 5559,
};
}  // namespace wall_part
