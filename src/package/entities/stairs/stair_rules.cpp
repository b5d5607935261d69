#include "package/entities/stairs/stair_rules.h"

#include "host/db/fields.h"
#include "host/geometry/point.h"

namespace {

bool IsPlausible(const FieldValue& value) {
    if (const auto* number = std::get_if<double>(&value.value); number && !IsPlausibleLength(*number)) return false;
    if (const auto* point = std::get_if<AcGePoint3d>(&value.value))
        if (!IsPlausibleLength(point->x) || !IsPlausibleLength(point->y) || !IsPlausibleLength(point->z)) return false;
    for (const FieldValue& child : value.children)
        if (!IsPlausible(child)) return false;
    return true;
}

}  // namespace

bool HasPlausibleLengths(const AcDbObject& object) {
    return IsPlausible(ReadFields(object));
}

int RisersOf(double height, double stepHeight, int most) {
    const double steps = height / stepHeight + 0.5;
    return steps < most ? static_cast<int>(steps) : most;
}

StairRefusal StairRise::TakeHeight(double height) {
    if (!(height >= 2 * StepHeight() - KyvGeLib::_DIST_SNAP)) return L"梯段高度太小!";
    steps_ = RisersOf(height, StepHeight());
    height_ = height;
    return std::nullopt;
}

StairRefusal StairRise::TakeStepHeight(double stepHeight) {
    if (!(stepHeight > 0)) return L"踏步高度大小!";
    const int steps = RisersOf(height_, stepHeight);
    if (steps < kLeastStairSteps) return L"新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!";
    steps_ = steps;
    return std::nullopt;
}

StairRefusal StairRise::TakeSteps(int steps, int most) {
    if (steps < kLeastStairSteps) return L"踏步数必需大于1!";
    steps_ = std::min(steps, most);
    return std::nullopt;
}
